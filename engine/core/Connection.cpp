/*
 * Holds a weak reference to a listener list and the function that takes one listener out; moving
 * hands both over and leaves the source empty.
 */
#include "engine/core/Connection.h"

#include <utility>

namespace eng {

Connection::Connection(std::weak_ptr<void> list, std::function<void(void*)> remove)
    : list_(std::move(list)), remove_(std::move(remove)) {}

Connection::Connection(Connection&& other) noexcept
    : list_(std::exchange(other.list_, {})), remove_(std::exchange(other.remove_, {})) {}

Connection& Connection::operator=(Connection&& other) noexcept {
  if (this != &other) {
    Disconnect();
    list_ = std::exchange(other.list_, {});
    remove_ = std::exchange(other.remove_, {});
  }
  return *this;
}

Connection::~Connection() { Disconnect(); }

void Connection::Disconnect() {
  // The lock keeps the list alive until the removal is done.
  std::shared_ptr<void> list = list_.lock();
  list_.reset();
  // Emptied before the call, so a repeated or nested Disconnect finds nothing to remove.
  std::function<void(void*)> remove = std::exchange(remove_, {});
  if (list && remove) remove(list.get());
}

bool Connection::connected() const { return !list_.expired() && static_cast<bool>(remove_); }

}  // namespace eng
