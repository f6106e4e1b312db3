#pragma once
// A window shown modally over its owner: the owner is disabled, messages are pumped (dialog keys
// included) until done is set, then the owner is enabled and activated again and the window hidden.
#include <windows.h>

namespace qv {

void RunModal(HWND window, HWND owner, const bool& done);

}  // namespace qv
