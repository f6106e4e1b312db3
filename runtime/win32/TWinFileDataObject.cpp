/*
 * Offers dragged files to a drop target through IDataObject in three HGLOBAL formats: the CF_HDROP
 * file list, the shell item list and the preferred effect. FormatIndex maps a requested FORMATETC
 * to one of them. GetData builds a fresh block for each request, using the paths that Rendered
 * gets by calling the provider only on the first list request. The preferred effect needs no files
 * and never calls the provider. The object counts its own references and deletes itself when the
 * count reaches zero.
 */
#include "runtime/win32/TWinFileDataObject.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>

#include "platform/os/Win32Text.h"

namespace qv {
// Registering a format name again returns the same ID, so these match the IDs that drop targets
// ask for.
TWinFileDataObject::TWinFileDataObject(TProvider provider)
    : FProvider(std::move(provider)),
      FPreferredEffect(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT)),
      FShellIdList(RegisterClipboardFormatW(CFSTR_SHELLIDLIST)) {}

HRESULT STDMETHODCALLTYPE TWinFileDataObject::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_IDataObject) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TWinFileDataObject::Release() {
    const ULONG left = --FReferences;
    if (left == 0) delete this;
    return left;
}

// 0: the file list, 1: the preferred effect, 2: the shell item list, -1: a format not offered.
int TWinFileDataObject::FormatIndex(const FORMATETC& format) const {
    // Only global memory holding the content is offered; a request for another medium or aspect
    // fails even for a known format.
    if (!(format.tymed & TYMED_HGLOBAL) || format.dwAspect != DVASPECT_CONTENT) return -1;
    if (format.cfFormat == CF_HDROP) return 0;
    if (format.cfFormat == FPreferredEffect) return 1;
    if (format.cfFormat == FShellIdList) return 2;
    return -1;
}

const std::vector<std::string>& TWinFileDataObject::Rendered() {
    if (!FRendered) {
        FRendered = true;  // asked once: a failure is not tried again within the drag
        if (FProvider) FPaths = FProvider();
    }
    return FPaths;
}

HGLOBAL TWinFileDataObject::MakeShellIdList(const std::vector<std::string>& paths) {
    // ILCreateFromPathW gives null for a path it cannot resolve, which leaves the list incomplete
    // below.
    const auto itemOf = [](const std::string& path) { return ILCreateFromPathW(SystemPath(path).c_str()); };
    // paths must not be empty, since front() is read here; GetData calls this only with a
    // non-empty list.
    const std::string first = paths.front();
    // The folder is the text before the last '/', and every file is taken to lie in it:
    // "T/a/x.ico" gives "T/a".
    PIDLIST_ABSOLUTE folder = itemOf(first.substr(0, first.rfind('/')));
    std::vector<PIDLIST_ABSOLUTE> files;
    for (const std::string& path : paths) files.push_back(itemOf(path));
    HGLOBAL block = nullptr;
    // If any item failed, no block is made, and GetData then returns E_OUTOFMEMORY.
    const bool complete = folder && std::find(files.begin(), files.end(), nullptr) == files.end();
    if (complete) {
        // CIDA: the count, count + 1 offsets, the folder's item list, then each file's last item.
        size_t size = sizeof(UINT) * (files.size() + 2) + ILGetSize(folder);
        // Each file adds only its last item, the part below the folder. With two files the header
        // is 4 UINTs: the count and three offsets.
        for (PIDLIST_ABSOLUTE file : files) size += ILGetSize(ILFindLastID(file));
        block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    }
    if (block) {
        auto* ida = static_cast<uint8_t*>(GlobalLock(block));
        auto* header = reinterpret_cast<UINT*>(ida);
        header[0] = UINT(files.size());
        // The data starts right after the header, at byte 16 for two files. Each append writes its
        // offset into header slot 1 + slot, then moves past the copied bytes.
        size_t at = sizeof(UINT) * (files.size() + 2);
        const auto append = [&](const void* item, UINT itemSize, size_t slot) {
            header[1 + slot] = UINT(at);
            std::memcpy(ida + at, item, itemSize);
            at += itemSize;
        };
        append(folder, ILGetSize(folder), 0);
        for (size_t i = 0; i < files.size(); ++i) append(ILFindLastID(files[i]), ILGetSize(ILFindLastID(files[i])), i + 1);
        GlobalUnlock(block);
    }
    // The item lists are freed in every case, since their bytes are already copied.
    for (PIDLIST_ABSOLUTE file : files)
        if (file) ILFree(file);
    if (folder) ILFree(folder);
    return block;
}

HGLOBAL TWinFileDataObject::MakeDropFiles(const std::vector<std::string>& paths) {
    std::wstring names;
    // Each name ends with its own null, and one more null ends the list. The names use the
    // system's separator.
    for (const std::string& path : paths) names += SystemPath(path) + L'\0';
    names += L'\0';
    const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block) return nullptr;
    auto* files = static_cast<DROPFILES*>(GlobalLock(block));
    // pFiles is the offset from the block's start to the names, which follow the header directly;
    // fWide marks them as UTF-16.
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::memcpy(reinterpret_cast<uint8_t*>(files) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return block;
}

HRESULT STDMETHODCALLTYPE TWinFileDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const int index = format ? FormatIndex(*format) : -1;
    if (index < 0 || !medium) return DV_E_FORMATETC;
    HGLOBAL block = nullptr;
    if (index == 0 || index == 2) {
        // A list request with no paths, because the provider gave none, is refused, so the target
        // gets no files.
        if (Rendered().empty()) return DV_E_FORMATETC;
        block = index == 0 ? MakeDropFiles(FPaths) : MakeShellIdList(FPaths);
    } else {
        // The preferred effect is always move and is answered without writing any files.
        block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
        if (block) {
            *static_cast<DWORD*>(GlobalLock(block)) = DROPEFFECT_MOVE;
            GlobalUnlock(block);
        }
    }
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
    // With no release object, the receiver owns the block and frees it.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE TWinFileDataObject::QueryGetData(FORMATETC* format) {
    return format && FormatIndex(*format) >= 0 ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE TWinFileDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (out) out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE TWinFileDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    // The formats are listed in the order targets are offered them, the file list first.
    FORMATETC offered[3] = {{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                            {CLIPFORMAT(FShellIdList), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                            {CLIPFORMAT(FPreferredEffect), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
    return SHCreateStdEnumFmtEtc(3, offered, formats);
}

}  // namespace qv
