// The common base of the object model's classes: reference counting, QueryInterface, and
// type information that names the class. Members are called through their interfaces;
// late-bound calls by name are not offered by these classes.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/com/dispatch.h"
#include "spreadsheet/om/host_state.h"

namespace vx::spreadsheet::om {

using com::ComPtr;
using com::IDispatch;
using com::Variant;

template <typename Interface, const com::InterfaceDescription& description>
class OmObject : public com::ComObject<Interface> {
 public:
  explicit OmObject(HostPtr host) : host_(std::move(host)) {}

  com::HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    if (!count) return com::E_POINTER;
    *count = 1;
    return com::S_OK;
  }
  com::HRESULT GetTypeInfo(std::uint32_t index, com::LCID, com::ITypeInfo** info) override {
    return com::DescribedGetTypeInfo(description, index, info);
  }
  com::HRESULT GetIDsOfNames(std::span<const std::u16string_view> names, com::LCID,
                             std::span<com::DISPID> ids) override {
    return com::DescribedGetIDsOfNames(description, names, ids);
  }
  com::HRESULT Invoke(com::DISPID, com::LCID, std::uint16_t, com::DispParams&, com::Variant*,
                      com::ExcepInfo*, std::uint32_t*) override {
    return com::DISP_E_MEMBERNOTFOUND;
  }

 protected:
  // Throws the injected failure for this object's member, if one is set.
  void Check(std::u16string_view key, std::u16string_view member) const {
    host_->faults.Check(description.name, key, member);
  }
  // The same, for objects that name themselves with FaultKey (computed only when a failure
  // is injected at all).
  void Check(std::u16string_view member) const {
    if (!host_->faults.empty()) host_->faults.Check(description.name, FaultKey(), member);
  }
  // The same for a member named by a literal, whose length is known without counting: every
  // call of the object model passes here.
  template <std::size_t N>
  void Check(const char16_t (&member)[N]) const {
    if (!host_->faults.empty()) {
      host_->faults.Check(description.name, FaultKey(), std::u16string_view(member, N - 1));
    }
  }
  virtual std::u16string FaultKey() const { return u"*"; }
  HostState& host() const { return *host_; }
  const HostPtr& hostPointer() const { return host_; }

 private:
  HostPtr host_;
};

}  // namespace vx::spreadsheet::om
