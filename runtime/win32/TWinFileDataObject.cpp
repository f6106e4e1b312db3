#include "runtime/win32/TWinFileDataObject.h"

#include <shlobj.h>

#include <cstring>

#include "platform/os/Win32Text.h"

namespace qv {

TWinFileDataObject::TWinFileDataObject(TProvider provider)
    : FProvider(std::move(provider)), FPreferredEffect(RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT)) {}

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

// 0: the file list, 1: the preferred effect, -1: a format not offered.
int TWinFileDataObject::FormatIndex(const FORMATETC& format) const {
    if (!(format.tymed & TYMED_HGLOBAL) || format.dwAspect != DVASPECT_CONTENT) return -1;
    if (format.cfFormat == CF_HDROP) return 0;
    if (format.cfFormat == FPreferredEffect) return 1;
    return -1;
}

HGLOBAL TWinFileDataObject::MakeDropFiles(const std::vector<std::string>& paths) {
    std::wstring names;
    for (const std::string& path : paths) {
        std::wstring wide = WideFromUtf8(path);
        for (wchar_t& c : wide)
            if (c == L'/') c = L'\\';
        names += wide + L'\0';
    }
    names += L'\0';
    const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block) return nullptr;
    auto* files = static_cast<DROPFILES*>(GlobalLock(block));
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
    if (index == 0) {
        if (!FRendered) {
            FRendered = true;  // asked once: a failure is not tried again within the drag
            if (FProvider) FPaths = FProvider();
        }
        if (FPaths.empty()) return DV_E_FORMATETC;
        block = MakeDropFiles(FPaths);
    } else {
        block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
        if (block) {
            *static_cast<DWORD*>(GlobalLock(block)) = DROPEFFECT_MOVE;
            GlobalUnlock(block);
        }
    }
    if (!block) return E_OUTOFMEMORY;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = block;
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
    FORMATETC offered[2] = {{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL},
                            {CLIPFORMAT(FPreferredEffect), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}};
    return SHCreateStdEnumFmtEtc(2, offered, formats);
}

}  // namespace qv
