#pragma once
// The drag source of the drag-out (dfsIcons): the drag ends with a drop when the button that
// started it is released, and is cancelled by Escape or a second button; the system's cursors.
#include <windows.h>
#include <ole2.h>

namespace qv {

class TWinDropSource : public IDropSource {
public:
    explicit TWinDropSource(DWORD button) : FButton(button) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++FReferences; }
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    virtual ~TWinDropSource() = default;
    ULONG FReferences = 1;
    DWORD FButton;  // MK_LBUTTON or MK_RBUTTON
};

}  // namespace qv
