/*
 * Parses a version-information block into a tree of keyed nodes and answers path queries against
 * it. Parse resets the tree and calls ParseNode on the whole buffer; ParseNode reads one entry's
 * header, key and value and recurses for each child within the entry's length. Any inconsistency,
 * returned as false or thrown as EResFormatError, leaves the block empty and invalid. Find walks
 * the tree by '\'-separated keys, and QueryValue and QueryString copy out the node it finds.
 */
#include "common/TVersionBlock.h"

#include <algorithm>
#include <utility>

#include "platform/text/CaseFold.h"
#include "platform/text/CodePage.h"
#include "platform/res/EResFormatError.h"
#include "platform/io/TLeReader.h"

namespace qv {
namespace {

// Real blocks nest four deep (root, StringFileInfo, string table, string).
constexpr int kMaxDepth = 8;
// wLength, wValueLength and wType, two bytes each.
constexpr size_t kHeaderSize = 6;

// Offsets are aligned from the block's start: a resource's data always starts on 4 bytes.
size_t Align4(size_t offset) { return (offset + 3) & ~size_t{3}; }

}  // namespace

bool TVersionBlock::ParseNode(const uint8_t* data, size_t begin, size_t limit, int depth, TNode& node,
                              size_t& length) {
    // The depth limit stops deeply nested input from exhausting the stack.
    if (depth > kMaxDepth) return false;
    TLeReader header(data + begin, limit - begin, "version block", begin);
    length = header.ReadU16("wLength");
    const uint16_t valueLength = header.ReadU16("wValueLength");
    node.FType = header.ReadU16("wType");
    // Requiring at least a header also guarantees each child moves pos forward, so the child loop
    // always ends.
    if (length < kHeaderSize) return false;
    TLeReader entry = header.Sub(0, length, "entry (wLength)");
    entry.Seek(kHeaderSize, "szKey");
    node.FKey = entry.ReadZString16("szKey");
    const size_t end = begin + length;

    // Clamping to end keeps end - pos from wrapping when the key's padding runs past the entry.
    size_t pos = std::min(Align4(begin + entry.Offset()), end);
    // A text value of wValueLength 6 means 12 bytes; if only 8 remain, the branch below takes the
    // 8.
    size_t valueBytes = node.FType == 1 ? size_t{valueLength} * 2 : valueLength;
    if (valueBytes > end - pos) {
        // Some writers count a text value in bytes, not units: it still ends with its entry.
        if (node.FType != 1) return false;
        valueBytes = end - pos;
    }
    entry.Seek(pos - begin, "Value");
    const uint8_t* value = entry.ReadBytes(valueBytes, "Value");
    node.FValue.assign(value, value + valueBytes);

    // Children are read while a whole header still fits; fewer than 6 leftover bytes are padding.
    for (pos = Align4(pos + valueBytes); pos < end && end - pos >= kHeaderSize;) {
        entry.Seek(pos - begin, "Children");
        if (entry.ReadU16("wLength") == 0) break;  // zero padding after the last child
        TNode child;
        size_t childLength = 0;
        // Each child is bounded by its parent's end, not the buffer's, so it cannot claim bytes
        // beyond its parent.
        if (!ParseNode(data, pos, end, depth + 1, child, childLength)) return false;
        node.FChildren.push_back(std::move(child));
        pos = Align4(pos + childLength);
    }
    return true;
}

bool TVersionBlock::Parse(const uint8_t* data, size_t size) {
    FRoot = TNode();
    size_t length = 0;
    try {
        // A null buffer is refused before parsing; the root key is compared exactly, with case.
        FValid = data && ParseNode(data, 0, size, 0, FRoot, length) && FRoot.FKey == u"VS_VERSION_INFO";
    } catch (const EResFormatError&) {
        FValid = false;
    }
    // Drops any partly built tree, so a failed parse answers no queries.
    if (!FValid) FRoot = TNode();
    return FValid;
}

const TVersionBlock::TNode* TVersionBlock::Find(std::string_view path) const {
    if (!FValid) return nullptr;
    const TNode* node = &FRoot;
    while (!path.empty()) {
        const size_t slash = path.find('\\');
        const std::u16string key = Utf8ToUnicode(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty segments are skipped, which makes a leading '\' optional and makes "\" name the
        // root itself.
        if (key.empty()) continue;
        const TNode* next = nullptr;
        for (const TNode& child : node->FChildren) {
            // The first child matching without regard to case wins when keys repeat.
            if (SameTextIgnoreCase(child.FKey, key)) {
                next = &child;
                break;
            }
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

bool TVersionBlock::QueryValue(std::string_view path, Bytes& value) const {
    const TNode* node = Find(path);
    if (node) value = node->FValue;
    return node != nullptr;
}

bool TVersionBlock::QueryString(std::string_view path, std::u16string& text) const {
    const TNode* node = Find(path);
    if (!node) return false;
    text = Utf16LEToUnicode(node->FValue.data(), node->FValue.size());
    // Cuts at the first zero unit; with none, find gives npos and min keeps the whole text.
    text.resize(std::min(text.size(), text.find(u'\0')));
    return true;
}

}  // namespace qv
