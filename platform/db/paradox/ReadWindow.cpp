#include "ReadWindow.h"

#include <algorithm>

#include "platform/db/TableDriver.h"

const std::uint8_t* ReadWindow::Bytes(std::uint64_t offset, std::size_t length) {
    if (!file_.Holds(offset, length)) throw TableDamaged("ファイルの内容が途中で切れています");
    // An offset before the window wraps round to one far past it.
    if (offset - start_ > held_ || length > held_ - (offset - start_)) {
        const auto size = static_cast<std::size_t>(
            std::max<std::uint64_t>(length, std::min<std::uint64_t>(size_, file_.Size() - offset)));
        if (bytes_.size() < size) bytes_.resize(size);
        held_ = 0;  // a failed read leaves no window behind
        file_.ReadAt(offset, bytes_.data(), size);
        start_ = offset;
        held_ = size;
    }
    return bytes_.data() + (offset - start_);
}
