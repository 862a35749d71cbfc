// Shared ownership of the object model's state (the application's, a workbook's), counted
// without atomic operations. The model's objects all live on the thread that runs the
// application, as the application's live in its apartment, and each object holds one or two
// of these: an import reads a dozen objects for every cell, and on a virtual machine an
// atomic count costs several times a plain one.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace vx::spreadsheet::om {

template <typename T>
class LocalShared {
 public:
  LocalShared() = default;
  LocalShared(std::nullptr_t) {}
  LocalShared(const LocalShared& other) : block_(other.block_) {
    if (block_) ++block_->count;
  }
  LocalShared(LocalShared&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  LocalShared& operator=(LocalShared other) noexcept {
    swap(other);
    return *this;
  }
  ~LocalShared() {
    if (block_ && --block_->count == 0) block_->destroy(block_);
  }

  // The object and its count in one allocation, as make_shared makes them.
  template <typename... Args>
  static LocalShared Make(Args&&... args) {
    auto holder = std::make_unique<Holder>(std::forward<Args>(args)...);
    holder->destroy = [](Block* block) { std::unique_ptr<Holder>(static_cast<Holder*>(block)); };
    return LocalShared(holder.release());
  }

  T& operator*() const { return static_cast<Holder*>(block_)->value; }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return block_ != nullptr; }
  void swap(LocalShared& other) noexcept { std::swap(block_, other.block_); }

  friend bool operator==(const LocalShared& a, const LocalShared& b) {
    return a.block_ == b.block_;
  }
  friend bool operator==(const LocalShared& a, std::nullptr_t) { return a.block_ == nullptr; }

 private:
  // The count, and how to destroy the holder: the type need not be complete where the last
  // owner lets go.
  struct Block {
    std::size_t count = 1;
    void (*destroy)(Block*) = nullptr;
  };
  struct Holder : Block {
    template <typename... Args>
    explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
    T value;
  };

  explicit LocalShared(Block* block) : block_(block) {}

  Block* block_ = nullptr;
};

template <typename T, typename... Args>
LocalShared<T> MakeLocalShared(Args&&... args) {
  return LocalShared<T>::Make(std::forward<Args>(args)...);
}

}  // namespace vx::spreadsheet::om
