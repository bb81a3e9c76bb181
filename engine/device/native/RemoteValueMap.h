#pragma once
// The remote-configuration values of the SDK stand-in: a map of key to text
// that counts its edits, so that the native bridge can keep the answers it
// read until the values change. Every access that could write counts as an
// edit (operator[] and the other non-const calls).

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace eng::native {

class RemoteValueMap {
 public:
  using Map = std::map<std::string, std::string>;
  using const_iterator = Map::const_iterator;

  RemoteValueMap() = default;
  RemoteValueMap(Map values) : values_(std::move(values)) {}
  RemoteValueMap& operator=(Map values) {
    values_ = std::move(values);
    ++edits_;
    return *this;
  }
  RemoteValueMap& operator=(std::initializer_list<Map::value_type> values) {
    values_ = values;
    ++edits_;
    return *this;
  }

  std::string& operator[](const std::string& key) {
    ++edits_;
    return values_[key];
  }
  std::string& at(const std::string& key) {
    ++edits_;
    return values_.at(key);
  }
  const std::string& at(const std::string& key) const { return values_.at(key); }
  void clear() {
    values_.clear();
    ++edits_;
  }
  std::size_t erase(const std::string& key) {
    ++edits_;
    return values_.erase(key);
  }
  template <class V>
  void insert_or_assign(const std::string& key, V&& value) {
    values_.insert_or_assign(key, std::forward<V>(value));
    ++edits_;
  }

  const_iterator find(const std::string& key) const { return values_.find(key); }
  std::size_t count(const std::string& key) const { return values_.count(key); }
  bool contains(const std::string& key) const { return values_.count(key) > 0; }
  bool empty() const { return values_.empty(); }
  std::size_t size() const { return values_.size(); }
  const_iterator begin() const { return values_.begin(); }
  const_iterator end() const { return values_.end(); }
  const Map& values() const { return values_; }
  operator const Map&() const { return values_; }
  bool operator==(const Map& other) const { return values_ == other; }

  // Grows with every edit (and never goes back).
  std::uint64_t edits() const { return edits_; }
  // The values changed without an edit of this map (a completed fetch).
  void MarkChanged() { ++edits_; }

 private:
  Map values_;
  std::uint64_t edits_ = 0;
};

}  // namespace eng::native
