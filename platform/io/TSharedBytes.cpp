/*
 * Makes views that share one owner. The Bytes constructor moves the bytes into a shared owner and
 * points at them, and Sub clips a range and keeps that owner alive.
 */
#include "platform/io/TSharedBytes.h"

namespace qv {

TSharedBytes::TSharedBytes(Bytes bytes) {
    auto owned = std::make_shared<const Bytes>(std::move(bytes));
    FData = owned->data();
    FSize = owned->size();
    FOwner = std::move(owned);
}

TSharedBytes TSharedBytes::Sub(size_t offset, size_t count) const {
    // On 12 bytes, offset 10 and count 5 give start 10 and length 2, while offset 20 gives length
    // 0.
    const size_t start = offset < FSize ? offset : FSize;
    const size_t length = count < FSize - start ? count : FSize - start;
    return TSharedBytes(FData + start, length, FOwner);
}

}  // namespace qv
