// IUnknown, the owning smart pointer ComPtr, and ComObject, which gives a class the
// reference counting and QueryInterface of the interfaces it lists.
//
// Every interface declares its identity as `static constexpr IID iid` and its parent as
// `using Base = ...;` (IUnknown has none), so QueryInterface answers for the whole chain.
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace vx::com {

struct IUnknown {
  static constexpr IID iid = MakeGuid("{00000000-0000-0000-C000-000000000046}");

  virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;
};

template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(std::nullptr_t) {}
  // Takes a new reference to `p`.
  explicit ComPtr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.p_) {}
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> ComPtr(const ComPtr<U>& other)
      : ComPtr(static_cast<T*>(other.get())) {}
  template <typename U>
  requires std::is_convertible_v<U*, T*> ComPtr(ComPtr<U>&& other)
  noexcept : p_(other.Detach()) {}
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& other) {
    ComPtr(other).Swap(*this);
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  // Adopts a reference the caller already owns (an out argument filled by a call).
  static ComPtr Attach(T* p) {
    ComPtr result;
    result.p_ = p;
    return result;
  }
  T* Detach() { return std::exchange(p_, nullptr); }
  void Reset() {
    if (auto p = std::exchange(p_, nullptr)) p->Release();
  }
  void Swap(ComPtr& other) noexcept { std::swap(p_, other.p_); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  // For out arguments: releases what is held and hands out the slot.
  T** Put() {
    Reset();
    return &p_;
  }
  void** PutVoid() { return reinterpret_cast<void**>(Put()); }

  // QueryInterface for another interface; an empty pointer when the object has none.
  template <typename U>
  ComPtr<U> As() const {
    ComPtr<U> result;
    if (p_) p_->QueryInterface(U::iid, result.PutVoid());
    return result;
  }
  template <typename U>
  HRESULT As(ComPtr<U>* out) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(U::iid, out->PutVoid());
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.p_ == nullptr; }

 private:
  T* p_ = nullptr;
};

namespace detail {
// Walks an interface's Base chain: true when `iid` names I or one of its parents.
template <typename I>
bool InterfaceChainHas(const IID& iid) {
  if (iid == I::iid) return true;
  if constexpr (requires { typename I::Base; }) {
    return InterfaceChainHas<typename I::Base>(iid);
  } else {
    return false;
  }
}
}  // namespace detail

// Implements IUnknown for a class that derives from the listed interfaces. QueryInterface
// answers, in list order, each interface and its parents; IUnknown gives the first one.
// Objects are created with a count of 1: use MakeComObject, which hands the count to a ComPtr.
//
// Aggregation: an object made with MakeAggregatedObject is part of an outer object. Its
// interfaces then delegate QueryInterface, AddRef and Release to the outer object, and the
// outer object keeps the object alive through a separate, non-delegating IUnknown.
template <typename First, typename... Rest>
class ComObject : public First, public Rest... {
 public:
  HRESULT QueryInterface(const IID& iid, void** object) override {
    if (outer_) return outer_->QueryInterface(iid, object);
    return InternalQueryInterface(iid, object);
  }
  std::uint32_t AddRef() override { return outer_ ? outer_->AddRef() : ++references_; }
  std::uint32_t Release() override {
    if (outer_) return outer_->Release();
    return InternalRelease();
  }

  // The non-delegating IUnknown that an outer object holds; null unless aggregated.
  IUnknown* InnerUnknown() { return outer_ ? &inner_ : nullptr; }

 protected:
  ComObject() = default;
  virtual ~ComObject() = default;

 private:
  template <typename T>
  friend IUnknown* MakeAggregatedObject(IUnknown* outer);

  // The IUnknown the outer object owns the aggregated object by.
  class Inner final : public IUnknown {
   public:
    explicit Inner(ComObject& self) : self_(self) {}
    HRESULT QueryInterface(const IID& iid, void** object) override {
      if (!object) return E_POINTER;
      if (iid == IUnknown::iid) {
        *object = this;
        AddRef();
        return S_OK;
      }
      return self_.InternalQueryInterface(iid, object);
    }
    std::uint32_t AddRef() override { return ++self_.references_; }
    std::uint32_t Release() override { return self_.InternalRelease(); }

   private:
    ComObject& self_;
  };

  HRESULT InternalQueryInterface(const IID& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IUnknown::iid) {
      *object = static_cast<First*>(this);
    } else {
      (void)(FindInterface<First>(iid, object) || ... || FindInterface<Rest>(iid, object));
    }
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  std::uint32_t InternalRelease() {
    const auto left = --references_;
    if (left == 0) delete this;
    return left;
  }

  template <typename I>
  bool FindInterface(const IID& iid, void** object) {
    if (!detail::InterfaceChainHas<I>(iid)) return false;
    *object = static_cast<I*>(this);
    return true;
  }

  std::atomic<std::uint32_t> references_{1};
  IUnknown* outer_ = nullptr;  // not owned: the outer object owns this one
  Inner inner_{*this};
};

template <typename T, typename... Args>
ComPtr<T> MakeComObject(Args&&... args) {
  return ComPtr<T>::Attach(new T(std::forward<Args>(args)...));
}

// Makes an object as part of `outer` and returns its non-delegating IUnknown with the one
// count the outer object holds.
template <typename T>
IUnknown* MakeAggregatedObject(IUnknown* outer) {
  T* object = new T();
  object->outer_ = outer;
  return &object->inner_;
}

}  // namespace vx::com
