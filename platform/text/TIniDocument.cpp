/*
 * Keeps an INI text as lines, each remembering its own break kind, so ToBytes returns parsed bytes
 * unchanged until an edit. Lookups scan the lines with SectionName and KeyName. FindSection yields
 * a span from a header to the next header, and FindKey searches inside it. Any insert or erase
 * shifts line indices, so each edit finds its span afresh or adjusts it itself.
 */
#include "platform/text/TIniDocument.h"

#include <algorithm>

#include "platform/text/CaseFold.h"

namespace qv {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view FirstLine(std::string_view s) { return s.substr(0, s.find_first_of("\r\n")); }

// The name runs to the last "]", so "[a]b]" names "a]b", and text after that "]" is ignored.
bool SectionName(std::string_view line, std::string_view& name) {
    const std::string_view t = TrimLeft(line);
    const size_t close = t.rfind(']');
    if (t.empty() || t.front() != '[' || close == std::string_view::npos || close == 0) return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// The "=" is searched in the untrimmed line, so valueStart indexes the stored text. For example, "
// k = v" gives name "k" and valueStart 5, so the value is " v".
bool KeyName(std::string_view line, std::string_view& name, size_t& valueStart) {
    const std::string_view t = TrimLeft(line);
    const size_t equals = line.find('=');
    if (t.empty() || t.front() == ';' || t.front() == '[' || equals == std::string_view::npos) return false;
    name = Trim(line.substr(0, equals));
    valueStart = equals + 1;
    return true;
}

bool SameName(std::string_view a, std::string_view b) { return SameTextIgnoreCase(Trim(a), Trim(b)); }

// Keeps the first spelling met; later names differing only in case or blanks are skipped.
void AddOnce(std::vector<std::string>& names, std::string_view name) {
    if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); }))
        names.emplace_back(name);
}

}  // namespace

// "a\r\nb" gives {"a", CrLf} and {"b", None}. A final break makes no empty extra line, so "a\n" is
// one line and ToBytes rebuilds it exactly; empty input gives no lines.
void TIniDocument::Parse(const uint8_t* data, size_t size) {
    FLines.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        TBreak kind = TBreak::None;
        size_t next = end;
        if (end < text.size() && text[end] == '\n') {
            kind = TBreak::Lf;
            next = end + 1;
        } else if (end < text.size()) {
            const bool crlf = end + 1 < text.size() && text[end + 1] == '\n';
            kind = crlf ? TBreak::CrLf : TBreak::Cr;
            next = end + (crlf ? 2 : 1);
        }
        FLines.push_back({std::string(text.substr(start, end - start)), kind});
        start = next;
    }
}

Bytes TIniDocument::ToBytes() const {
    // Indexed by TBreak, so the entries must stay in the enum's order: None, CrLf, Lf, Cr.
    static const char* const kBreaks[] = {"", "\r\n", "\n", "\r"};
    std::string text;
    for (const TLine& line : FLines) {
        text += line.FText;
        text += kBreaks[static_cast<size_t>(line.FBreak)];
    }
    return Bytes(text.begin(), text.end());
}

// Takes the first header whose name matches. The span ends at the next header of any name, or at
// the end of the text.
bool TIniDocument::FindSection(std::string_view section, TSpan& span) const {
    std::string_view name;
    size_t i = 0;
    while (i < FLines.size() && !(SectionName(FLines[i].FText, name) && SameName(name, section))) ++i;
    if (i == FLines.size()) return false;
    span.FHeader = i;
    for (++i; i < FLines.size() && !SectionName(FLines[i].FText, name);) ++i;
    span.FEnd = i;
    return true;
}

// Returns FLines.size(), not span.FEnd, when absent. Callers compare against either, and both work
// because FEnd never exceeds the size.
size_t TIniDocument::FindKey(const TSpan& span, std::string_view key) const {
    std::string_view name;
    size_t valueStart = 0;
    for (size_t i = span.FHeader + 1; i < span.FEnd; ++i)
        if (KeyName(FLines[i].FText, name, valueStart) && SameName(name, key)) return i;
    return FLines.size();
}

bool TIniDocument::ReadValue(std::string_view section, std::string_view key, std::string& value) const {
    TSpan span{};
    if (!FindSection(section, span)) return false;
    const size_t at = FindKey(span, key);
    if (at == FLines.size()) return false;
    std::string_view name;
    size_t valueStart = 0;
    KeyName(FLines[at].FText, name, valueStart);
    value = FLines[at].FText.substr(valueStart);
    return true;
}

void TIniDocument::InsertLine(size_t at, std::string text) {
    // A line with no break can only be the text's last line; giving it CR LF keeps the new line
    // from joining onto it. For example, "[s]" followed by an inserted key gives "[s]\r\nk=v\r\n".
    if (at > 0 && FLines[at - 1].FBreak == TBreak::None) FLines[at - 1].FBreak = TBreak::CrLf;
    FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(at), TLine{std::move(text), TBreak::CrLf});
}

void TIniDocument::WriteValue(std::string_view section, std::string_view key, std::string_view value) {
    // A name or value such as "a\nb" is cut to "a" here.
    section = FirstLine(section);
    key = FirstLine(key);
    value = FirstLine(value);
    TSpan span{};
    if (!FindSection(section, span)) {
        InsertLine(FLines.size(), "[" + std::string(section) + "]");
        InsertLine(FLines.size(), std::string(key) + "=" + std::string(value));
        return;
    }
    const size_t at = FindKey(span, key);
    std::string_view name;
    size_t valueStart = 0;
    if (at < FLines.size()) {
        KeyName(FLines[at].FText, name, valueStart);
        // Replaces only what follows the "=", so the key's spelling and blanks before "=" stay.
        // For example, "Key = old" becomes "Key =new".
        FLines[at].FText.replace(valueStart, std::string::npos, value);
        return;
    }
    // After the section's last key, so that comments and blank lines before the next section
    // stay where they are.
    size_t after = span.FHeader;
    // With no key in the section, after stays at the header and the new key goes right below it.
    for (size_t i = span.FHeader + 1; i < span.FEnd; ++i)
        if (KeyName(FLines[i].FText, name, valueStart)) after = i;
    InsertLine(after + 1, std::string(key) + "=" + std::string(value));
}

bool TIniDocument::DeleteKey(std::string_view section, std::string_view key) {
    TSpan span{};
    if (!FindSection(section, span)) return false;
    bool removed = false;
    // FindKey runs again after each erase so duplicate key lines all go; decrementing FEnd keeps
    // the span matching the shrunk section.
    for (size_t at = FindKey(span, key); at < span.FEnd; at = FindKey(span, key)) {
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(at));
        --span.FEnd;
        removed = true;
    }
    return removed;
}

bool TIniDocument::EraseSection(std::string_view section) {
    bool removed = false;
    // Each pass erases one matching section from its header to the next header, then searches
    // again, so duplicate sections all go.
    for (TSpan span{}; FindSection(section, span); removed = true)
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(span.FHeader),
                     FLines.begin() + static_cast<std::ptrdiff_t>(span.FEnd));
    return removed;
}

bool TIniDocument::SectionExists(std::string_view section) const {
    TSpan span{};
    return FindSection(section, span);
}

std::vector<std::string> TIniDocument::SectionNames() const {
    // Collects every header in the file, so a name repeated in several sections appears once, in
    // its first spelling.
    std::vector<std::string> names;
    std::string_view name;
    for (const TLine& line : FLines)
        if (SectionName(line.FText, name)) AddOnce(names, name);
    return names;
}

std::vector<std::string> TIniDocument::KeyNames(std::string_view section) const {
    std::vector<std::string> names;
    TSpan span{};
    if (!FindSection(section, span)) return names;
    std::string_view name;
    size_t valueStart = 0;
    for (size_t i = span.FHeader + 1; i < span.FEnd; ++i)
        if (KeyName(FLines[i].FText, name, valueStart)) AddOnce(names, name);
    return names;
}

}  // namespace qv
