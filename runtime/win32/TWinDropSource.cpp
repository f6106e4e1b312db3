/*
 * During a drag it decides, at each poll, whether to go on, drop or cancel, judging from Escape
 * and the mouse buttons held. It counts its own references and deletes itself when the count
 * reaches zero.
 */
#include "runtime/win32/TWinDropSource.h"

namespace qv {

HRESULT STDMETHODCALLTYPE TWinDropSource::QueryInterface(REFIID iid, void** object) {
    if (iid == IID_IUnknown || iid == IID_IDropSource) {
        *object = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE TWinDropSource::Release() {
    const ULONG left = --FReferences;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE TWinDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    // The other button is the right one in a left drag and the left one in a right drag; pressing
    // it cancels.
    const DWORD other = FButton == MK_LBUTTON ? MK_RBUTTON : MK_LBUTTON;
    if (escapePressed || (keyState & other)) return DRAGDROP_S_CANCEL;
    // Releasing the starting button drops; while it is held, the drag goes on.
    if (!(keyState & FButton)) return DRAGDROP_S_DROP;
    return S_OK;
}

}  // namespace qv
