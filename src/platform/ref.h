#pragma once
// Ref<T>: a weak handle to a scene object or a component. Get() returns nullptr once the object has been
// destroyed (removed at the end of the frame it was destroyed in), so delayed steps and tweens can hold
// objects that may go away before they run. A Ref is a pointer plus a shared liveness flag; copying is cheap.

#include <memory>
#include <type_traits>

namespace velmora {

namespace detail {
struct Liveness {
  bool alive = true;
};
}  // namespace detail

// Base of everything a Ref can point at. The flag is cleared when the object is deleted.
class RefTarget {
 public:
  RefTarget() : life_(std::make_shared<detail::Liveness>()) {}
  RefTarget(const RefTarget&) = delete;
  RefTarget& operator=(const RefTarget&) = delete;
  virtual ~RefTarget() { life_->alive = false; }

 private:
  template <typename T>
  friend class Ref;
  std::shared_ptr<detail::Liveness> life_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: lets callers write `Ref<T> r = nullptr`
  Ref(T* object) : ptr_(object) {  // NOLINT: a live object converts to its handle
    if (object != nullptr) life_ = static_cast<const RefTarget*>(object)->life_;
  }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.ptr_), life_(other.life_) {}  // NOLINT: derived to base

  T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the handle was given an object that has since been destroyed.
  bool WasDestroyed() const { return life_ && !life_->alive; }
  void Reset() {
    ptr_ = nullptr;
    life_.reset();
  }

  // Identity of the object handed in, alive or not.
  friend bool operator==(const Ref& a, const Ref& b) { return a.ptr_ == b.ptr_ && a.life_ == b.life_; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  template <typename U>
  friend class Ref;
  T* ptr_ = nullptr;
  std::shared_ptr<const detail::Liveness> life_;
};

// A typed handle from a base handle; empty when the object is gone or not a T.
template <typename T, typename U>
Ref<T> RefCast(const Ref<U>& ref) {
  return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

}  // namespace velmora
