#pragma once
// The resources of one module: its built-in ".qvres" section (for a Windows program, its resource
// section) and its overlay. Lookups search the
// overlay first; the caller never chooses a language (the first match by type and name wins).
// The records are read in place: their data stays inside the file's bytes (mapped for the
// running program) and is copied only where a caller asks for owning entries. A compressed set
// in either part is listed from its index, and each of its blocks inflated when first read.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/res/ResEntry.h"
#include "platform/res/TCompressedSet.h"
#include "platform/res/ResId.h"
#include "platform/os/TFileImage.h"
#include "platform/res/TResIndex.h"
#include "platform/res/TResView.h"
#include "platform/res/TResourceChecks.h"
#include "platform/io/TSharedBytes.h"
#include "platform/io/TStream.h"

namespace qv {

class TModuleResources {
public:
    // The running module: the overlay of its file, then the built-ins linked into it. Read once
    // and kept; a reference stays valid for the life of the program, even after SetSelfFile.
    static const TModuleResources& Self();
    // Points Self() at another file (tests, tools): that file's overlay, then its own section,
    // then the built-ins linked into the running module. An empty path restores the running
    // module. Self() reads again after every call.
    static void SetSelfFile(const std::string& path);
    // The section and the overlay of any file. A damaged part contributes no resources (see
    // Problems()). Throws EFOpenError when the file cannot be read.
    static TModuleResources FromFile(const std::string& path);
    // The same for a file's bytes held in memory (they are copied once).
    static TModuleResources FromImage(const uint8_t* data, size_t size);

    // Owning copies of the records: the first call copies every record's data.
    const ResEntry* Find(const ResId& type, const ResId& name) const;
    const ResEntry* Find(const ResId& type, const ResId& name, uint16_t language) const;
    const std::vector<ResEntry>& Overlay() const;
    const std::vector<ResEntry>& BuiltIn() const;

    // The record in place, without copying; valid as long as this object (or a copy) is. A
    // record the module's check index lists is checked the first time it is found (here, by
    // Data, Open or Find): one whose bytes differ throws EResDamaged naming it.
    const TResView* FindView(const ResId& type, const ResId& name) const;
    // The resource's bytes, keeping the resources alive. Throws EResNotFound naming it.
    TSharedBytes Data(const ResId& type, const ResId& name) const;
    // The resource's bytes with their check left to the caller, who runs Check before using more
    // than their first bytes: a start that looks up thousands of records then checks only those
    // it reads. Throws EResNotFound naming it.
    TSharedBytes DataUnchecked(const ResId& type, const ResId& name) const;
    // Whether the resource is there, from the lookups alone: nothing is read, inflated or checked.
    bool Has(const ResId& type, const ResId& name) const;
    // Checks the record Data gives: throws EResDamaged naming it when it is damaged.
    void Check(const ResId& type, const ResId& name) const { FindView(type, name); }
    // A read-only stream over exactly the resource's bytes, at position 0. Throws EResNotFound
    // naming the resource when there is none. The stream keeps the resources it reads alive.
    std::unique_ptr<TStream> Open(const ResId& type, const ResId& name) const;

    // The compressed set among the resources (overlay first), or nullptr for a plain module.
    std::shared_ptr<const TCompressedSet> CompressedSet() const;
    // Before reading nearly everything (a copy of all icons): compressed sets inflate ahead of
    // the reads on another thread (TCompressedSet::ReadAhead). Nothing for plain resources.
    void ReadAhead() const;

    // One line for each damaged part (overlay, section) that was left out.
    const std::vector<std::string>& Problems() const { return FStore->problems; }
    // Reads every record the check index lists through the checked path: one line for each
    // damaged part, Problems() first; empty when all is well (or there is no index). Compressed
    // blocks are inflated ahead of it (ReadAhead).
    std::vector<std::string> Verify() const;

private:
    // The records of a compressed set, at positions first .. first + the set's record count.
    struct TSetRange {
        size_t first = 0;
        std::shared_ptr<const TCompressedSet> set;
    };

    struct TStore {
        std::shared_ptr<const TFileImage> image;  // what the views of a file point into
        std::vector<TResView> overlayViews;
        std::vector<TResView> builtInViews;
        std::vector<std::string> problems;
        TResIndex index;
        std::vector<TSetRange> sets;
        TResourceChecks checks;
        // The owning copies, made on first demand.
        mutable std::once_flag copied;
        mutable std::vector<ResEntry> overlay;
        mutable std::vector<ResEntry> builtIn;
    };

    explicit TModuleResources(std::shared_ptr<const TStore> store);
    static TModuleResources Make(std::shared_ptr<const TFileImage> image, std::vector<TResView> overlay,
                                 std::vector<TResView> builtIn, std::vector<std::string> problems);
    static TModuleResources FromFileImage(std::shared_ptr<const TFileImage> image, std::vector<TResView> moreBuiltIn);
    static TModuleResources LoadSelf(const std::string& selfFile);
    const TStore& Copied() const;
    // Index positions count the overlay's records, then the built-ins.
    const ResEntry* Entry(size_t position) const;
    const TResView* View(size_t position) const;
    std::vector<ResEntry> Copies(size_t first, size_t count) const;
    const TResView* RawView(size_t position) const;
    const TResourceChecks& Checks() const;  // read on first use
    void CheckRecord(size_t position) const;

    std::shared_ptr<const TStore> FStore;
};

}  // namespace qv
