/*
 * Gathers a program's resources from two lists, the overlay and the built-ins, and answers lookups
 * by type and name. The built-ins are the file's section (PE resources or the ELF .qvres section)
 * or the linked built-ins. Positions number the overlay views first and the built-in views after
 * them. A compressed set found in either list is replaced by its records, whose data come from the
 * set (RawView), so a block is inflated only when one of its records is read. View and Entry run
 * the record's check before returning it, while RawView and DataUnchecked do not. Copied builds
 * ResEntry copies of every record once per store. Self keeps one process-wide instance under a
 * mutex, with replaced instances kept alive.
 */
#include "platform/res/TModuleResources.h"

#include <algorithm>

#include "platform/res/EResFormatError.h"
#include "platform/Errors.h"
#include "platform/io/TByteSpanStream.h"
#include "platform/res/TElfSectionFinder.h"
#include "platform/res/TOverlay.h"
#include "platform/res/TPeImage.h"
#include "platform/os/TOwnModule.h"
#include "platform/res/TResStreamReader.h"
#include "platform/res/ResTypes.h"

namespace qv {
namespace {

const char KSectionName[] = ".qvres";

// Self() and what it was read from. Replaced instances are kept so that references handed out
// earlier stay valid; only tests and tools replace it.
struct TSelfState {
    std::mutex lock;
    std::string file;
    std::unique_ptr<TModuleResources> current;
    // Instances replaced by SetSelfFile stay here until the program ends, because callers may
    // still hold references from Self.
    std::vector<std::unique_ptr<TModuleResources>> retired;
};

TSelfState& SelfState() {
    static TSelfState state;
    return state;
}

void AppendTo(std::vector<TResView>& to, const std::vector<TResView>& from) {
    to.insert(to.end(), from.begin(), from.end());
}


// The resource section of a Windows program; damaged headers or tables are reported and
// contribute nothing.
std::vector<TResView> ReadPeResources(const uint8_t* data, size_t size, std::vector<std::string>& problems) {
    try {
        return TPeImage(data, size).Resources();
    } catch (const EResFormatError& e) {
        problems.push_back(e.what());
        return {};
    }
}

// The section of a file image; a damaged section is reported and contributes nothing.
std::vector<TResView> ReadSection(const uint8_t* data, size_t size, std::vector<std::string>& problems) {
    if (TPeImage::HasPeSignature(data, size)) return ReadPeResources(data, size, problems);
    const TElfSectionFinder::TSection s = TElfSectionFinder::Find(data, size, KSectionName);
    if (s.result == TElfSectionFinder::EResult::Damaged) problems.push_back(s.error);
    if (s.result != TElfSectionFinder::EResult::Found) return {};
    try {
        return TResStreamReader::ReadViews(data + s.offset, static_cast<size_t>(s.size));
    } catch (const EResFormatError& e) {
        problems.push_back(std::string("section ") + KSectionName + ": " + e.what());
        return {};
    }
}

// The linked section lives as long as the module, so its views need no owner.
std::vector<TResView> ReadLinkedBuiltIns() {
    std::vector<TResView> views = TOwnModule::SystemResources();
    try {
        // The linked built-ins go after the system resources, so on duplicate keys the system
        // resources come earlier in the list.
        AppendTo(views, TResStreamReader::ReadViews(TOwnModule::BuiltInData(), TOwnModule::BuiltInSize()));
    } catch (const EResFormatError&) {
        // a module without built-ins (or, impossibly, a damaged one): none
    }
    return views;
}

// The overlay of a file's bytes; a damaged one is reported and contributes nothing.
std::vector<TResView> ReadOverlay(const TFileImage& image, std::vector<std::string>& problems) {
    TOverlay::TInfo overlay = TOverlay::ReadViews(image.Data(), image.Size());
    if (overlay.state == TOverlay::EState::Damaged) problems.push_back(overlay.error);
    return std::move(overlay.views);
}

// Replaces the parts of a compressed set among views by the set's records, listed but not yet
// inflated. A damaged set is reported and contributes nothing.
std::shared_ptr<const TCompressedSet> Unfold(std::vector<TResView>& views, std::vector<std::string>& problems) {
    std::shared_ptr<const TCompressedSet> set;
    try {
        // A null result without a throw means there is no index, and the views stay untouched.
        set = TCompressedSet::Find(views);
        if (!set) return nullptr;
    } catch (const EResFormatError& e) {
        problems.push_back(e.what());
    }
    // Even when Find threw, the parts are removed, so a damaged set leaves neither its parts nor
    // records behind.
    views.erase(std::remove_if(views.begin(), views.end(), [](const TResView& v) { return TCompressedSet::IsPart(v); }),
                views.end());
    if (set) AppendTo(views, set->Records());
    return set;
}

std::string Describe(const ResId& type, const ResId& name) {
    const std::string shown = name.IsNumber() ? name.ToString() : "\"" + name.ToString() + "\"";
    return "Resource " + shown + " (type " + type.ToString() + ") not found";
}

}  // namespace

TModuleResources::TModuleResources(std::shared_ptr<const TStore> store) : FStore(std::move(store)) {}

TModuleResources TModuleResources::Make(std::shared_ptr<const TFileImage> image, std::vector<TResView> overlay,
                                        std::vector<TResView> builtIn, std::vector<std::string> problems) {
    auto store = std::make_shared<TStore>();
    store->image = std::move(image);
    const std::shared_ptr<const TCompressedSet> overlaySet = Unfold(overlay, problems);
    const std::shared_ptr<const TCompressedSet> builtInSet = Unfold(builtIn, problems);
    // A set's records are appended to its list, so they end it.
    if (overlaySet) store->sets.push_back({overlay.size() - overlaySet->Records().size(), overlaySet});
    if (builtInSet)
        store->sets.push_back({overlay.size() + builtIn.size() - builtInSet->Records().size(), builtInSet});
    store->overlayViews = std::move(overlay);
    store->builtInViews = std::move(builtIn);
    store->problems = std::move(problems);
    // Overlay first: the earliest record of a key wins, so the overlay does.
    store->index = TResIndex(store->overlayViews, store->builtInViews);
    return TModuleResources(std::move(store));
}

TModuleResources TModuleResources::FromFileImage(std::shared_ptr<const TFileImage> image, std::vector<TResView> moreBuiltIn) {
    std::vector<std::string> problems;
    std::vector<TResView> overlay = ReadOverlay(*image, problems);
    std::vector<TResView> section = ReadSection(image->Data(), image->Size(), problems);
    AppendTo(section, moreBuiltIn);
    return Make(std::move(image), std::move(overlay), std::move(section), std::move(problems));
}

TModuleResources TModuleResources::FromImage(const uint8_t* data, size_t size) {
    return FromFileImage(TFileImage::Copy(data, size), {});
}

TModuleResources TModuleResources::FromFile(const std::string& path) { return FromFileImage(TFileImage::Read(path), {}); }

TModuleResources TModuleResources::LoadSelf(const std::string& selfFile) {
    // An explicit file gets its own overlay and section, with the linked built-ins appended after
    // the section.
    if (!selfFile.empty()) return FromFileImage(TFileImage::Read(selfFile), ReadLinkedBuiltIns());
    std::shared_ptr<const TFileImage> image;
    std::vector<TResView> overlay;
    std::vector<std::string> problems;
    const std::string path = TOwnModule::OverlayFile();
    if (!path.empty()) {
        // The running program's own file: mapped, so only the pages of what is read are touched.
        image = TFileImage::Map(path);
        overlay = ReadOverlay(*image, problems);
    }
    return Make(std::move(image), std::move(overlay), ReadLinkedBuiltIns(), std::move(problems));
}

const TModuleResources& TModuleResources::Self() {
    TSelfState& state = SelfState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Loads on the first call, or on the first call after SetSelfFile has cleared current.
    if (!state.current) {
        try {
            state.current = std::make_unique<TModuleResources>(LoadSelf(state.file));
        } catch (const EQVError& e) {
            // An unreadable file has no overlay; the built-ins still count.
            state.current = std::make_unique<TModuleResources>(Make({}, {}, ReadLinkedBuiltIns(), {e.what()}));
        }
    }
    return *state.current;
}

void TModuleResources::SetSelfFile(const std::string& path) {
    TSelfState& state = SelfState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.file = path;
    // Moving current out leaves it null, so the next Self reloads from the new path while old
    // references stay valid.
    if (state.current) state.retired.push_back(std::move(state.current));
}

const TModuleResources::TStore& TModuleResources::Copied() const {
    const TStore& s = *FStore;
    // The copies are built once per store and shared by every TModuleResources holding it. Copying
    // goes through RawView, so it inflates every block of every set.
    std::call_once(s.copied, [this, &s] {
        s.overlay = Copies(0, s.overlayViews.size());
        s.builtIn = Copies(s.overlayViews.size(), s.builtInViews.size());
    });
    return s;
}

std::vector<ResEntry> TModuleResources::Copies(size_t first, size_t count) const {
    std::vector<ResEntry> entries;
    entries.reserve(count);
    // Example: first 13 and count 25 copy positions 13 to 37, which are built-in views 0 to 24.
    for (size_t p = first; p < first + count; ++p) entries.push_back(RawView(p)->ToEntry());
    return entries;
}

std::shared_ptr<const TCompressedSet> TModuleResources::CompressedSet() const {
    return FStore->sets.empty() ? nullptr : FStore->sets.front().set;
}

void TModuleResources::ReadAhead() const {
    for (const TSetRange& range : FStore->sets) range.set->ReadAhead();
}

const std::vector<ResEntry>& TModuleResources::Overlay() const { return Copied().overlay; }

const std::vector<ResEntry>& TModuleResources::BuiltIn() const { return Copied().builtIn; }

const ResEntry* TModuleResources::Entry(size_t position) const {
    if (position == TResIndex::KNone) return nullptr;
    // The check runs before the copies are built, so a record that fails its check is reported
    // before any copy is returned.
    CheckRecord(position);
    const TStore& s = Copied();
    const size_t overlay = s.overlay.size();
    return position < overlay ? &s.overlay[position] : &s.builtIn[position - overlay];
}

const TResView* TModuleResources::RawView(size_t position) const {
    if (position == TResIndex::KNone) return nullptr;
    const TStore& s = *FStore;
    // Sets are tried before the plain lists because a set's positions also appear there as records
    // without data. Testing position >= r.first first keeps the unsigned subtraction from
    // wrapping.
    for (const TSetRange& r : s.sets)
        if (position >= r.first && position - r.first < r.set->Records().size()) return &r.set->Record(position - r.first);
    const size_t overlay = s.overlayViews.size();
    return position < overlay ? &s.overlayViews[position] : &s.builtInViews[position - overlay];
}

const TResourceChecks& TModuleResources::Checks() const {
    const TStore& s = *FStore;
    // The lookup of the check-index record is passed as a function and goes through RawView, so
    // reading it does not itself run a check.
    s.checks.Load(
        s.index,
        [this, &s] { return RawView(s.index.Find(ResId::Number(RT_RCDATA), ResId::Name(TResourceCheckIndex::kName))); },
        s.overlayViews.size() + s.builtInViews.size());
    return s.checks;
}

void TModuleResources::CheckRecord(size_t position) const { Checks().Check(position, *RawView(position)); }

const TResView* TModuleResources::View(size_t position) const {
    if (position == TResIndex::KNone) return nullptr;
    CheckRecord(position);
    return RawView(position);
}

std::vector<std::string> TModuleResources::Verify() const {
    // Starting the read-ahead first lets blocks inflate in parallel while the checks walk through
    // every record.
    ReadAhead();
    std::vector<std::string> damaged = Problems();
    for (std::string& line : Checks().Verify([this](size_t position) { CheckRecord(position); }))
        damaged.push_back(std::move(line));
    return damaged;
}

const ResEntry* TModuleResources::Find(const ResId& type, const ResId& name) const {
    return Entry(FStore->index.Find(type, name));
}

const ResEntry* TModuleResources::Find(const ResId& type, const ResId& name, uint16_t language) const {
    return Entry(FStore->index.Find(type, name, language));
}

const TResView* TModuleResources::FindView(const ResId& type, const ResId& name) const {
    return View(FStore->index.Find(type, name));
}

TSharedBytes TModuleResources::Data(const ResId& type, const ResId& name) const {
    const TResView* view = FindView(type, name);
    if (!view) throw EResNotFound(Describe(type, name));
    // The store goes along with the pointer, because the bytes lie in the image or in a set's
    // inflated blocks that the store holds.
    return TSharedBytes(view->data, view->size, FStore);
}

bool TModuleResources::Has(const ResId& type, const ResId& name) const {
    // Only consults the index: nothing is inflated or checked.
    return FStore->index.Find(type, name) != TResIndex::KNone;
}

TSharedBytes TModuleResources::DataUnchecked(const ResId& type, const ResId& name) const {
    // Unlike Data, skips CheckRecord, but still inflates the record's block when it belongs to a
    // set.
    const TResView* view = RawView(FStore->index.Find(type, name));
    if (!view) throw EResNotFound(Describe(type, name));
    return TSharedBytes(view->data, view->size, FStore);
}

std::unique_ptr<TStream> TModuleResources::Open(const ResId& type, const ResId& name) const {
    const TSharedBytes bytes = Data(type, name);
    // Data has already checked the record and throws EResNotFound when it is absent, so this never
    // makes a stream over a missing resource.
    return std::make_unique<TByteSpanStream>(bytes.data(), bytes.size(), FStore);
}

}  // namespace qv
