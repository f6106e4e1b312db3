#pragma once
// The message dialog's kinds, buttons and results, declared once for the dialog, the seams that
// ask through it, the programs and their tests. The values are those the dialog has always used:
// they are its button bits and the results its callers compare.
#include <cstdint>

namespace qv {

// The picture of a message. Kinds above mtCustom pick no picture.
enum TMessageKind : uint8_t { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// One button, as its bit of a button set; the order is the order of placement.
enum TMessageButton : uint16_t {
    mbYes = 0x0001, mbNo = 0x0002, mbOK = 0x0004, mbCancel = 0x0008, mbAbort = 0x0010, mbRetry = 0x0020,
    mbIgnore = 0x0040, mbAll = 0x0080, mbNoToAll = 0x0100, mbYesToAll = 0x0200
};

// The pressed button; mrCancel is also the result of closing the window.
enum TMessageResult : int {
    mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7, mrAll = 8,
    mrNoToAll = 9, mrYesToAll = 10
};

// A set of buttons. Only buttons make one (mbYes | mbNo), so a bare number cannot pass for it;
// Bits() is the stored form for the dialog's layout and for records.
class TMessageButtons {
public:
    constexpr TMessageButtons() = default;
    constexpr TMessageButtons(TMessageButton button) : FBits(button) {}  // NOLINT: a button is a set of one

    static constexpr TMessageButtons FromBits(uint16_t bits) { return TMessageButtons(bits); }
    constexpr uint16_t Bits() const { return FBits; }
    constexpr bool Has(TMessageButton button) const { return (FBits & button) != 0; }

    constexpr TMessageButtons operator|(TMessageButtons other) const { return TMessageButtons(uint16_t(FBits | other.FBits)); }
    constexpr bool operator==(TMessageButtons other) const { return FBits == other.FBits; }
    constexpr bool operator!=(TMessageButtons other) const { return FBits != other.FBits; }

private:
    constexpr explicit TMessageButtons(uint16_t bits) : FBits(bits) {}
    uint16_t FBits = 0;
};

constexpr TMessageButtons operator|(TMessageButton a, TMessageButton b) { return TMessageButtons(a) | b; }

}  // namespace qv
