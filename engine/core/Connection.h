#pragma once
// A subscription held as a value. Destroying it, or calling Disconnect, takes
// its listener out of the event again; once the event's listener list is gone
// (its engine run has ended) that does nothing. Move-only, so one listener
// has one owner:
//
//   class Hud : public eng::Behaviour {
//     eng::Connection _cash;
//     void OnEnable() override { _cash = IngameUI::CashChanged.Connect(eng::Bind(this, &Hud::Show)); }
//     void OnDisable() override { _cash.Disconnect(); }
//   };

#include <functional>
#include <memory>

namespace eng {

class Connection {
 public:
  Connection() = default;
  // `list` owns the listener list; `remove` takes the listener out of it.
  Connection(std::weak_ptr<void> list, std::function<void(void*)> remove);
  Connection(Connection&& other) noexcept;
  Connection& operator=(Connection&& other) noexcept;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  void Disconnect();
  // Whether the listener is still in a live list.
  bool connected() const;

 private:
  std::weak_ptr<void> list_;
  std::function<void(void*)> remove_;
};

}  // namespace eng
