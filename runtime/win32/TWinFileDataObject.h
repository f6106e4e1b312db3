#pragma once
// The data of the drag-out: the files as the shell drags them (CF_HDROP, and the shell item list
// of the first file's folder and the file names) with move as the preferred effect. The files are made only when a drop target first asks for the list (delayed
// rendering): the provider writes them and names them; later requests get the same list.
#include <windows.h>
#include <ole2.h>

#include <functional>
#include <string>
#include <vector>

namespace qv {

class TWinFileDataObject : public IDataObject {
public:
    // Writes the files and returns their paths (UTF-8); an empty list offers no files.
    using TProvider = std::function<std::vector<std::string>()>;
    explicit TWinFileDataObject(TProvider provider);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return DATA_E_FORMATETC; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

    // The DROPFILES block of paths (UTF-8), wide names, as the shell reads it.
    static HGLOBAL MakeDropFiles(const std::vector<std::string>& paths);
    // The CIDA block: the folder of the first path, then each path's last item within it.
    static HGLOBAL MakeShellIdList(const std::vector<std::string>& paths);

private:
    virtual ~TWinFileDataObject() = default;
    int FormatIndex(const FORMATETC& format) const;
    // The paths, written on the first request.
    const std::vector<std::string>& Rendered();

    ULONG FReferences = 1;
    TProvider FProvider;
    bool FRendered = false;
    std::vector<std::string> FPaths;
    UINT FPreferredEffect;
    UINT FShellIdList;
};

}  // namespace qv
