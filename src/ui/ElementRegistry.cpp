/*
 * Keeps element records in a vector where an element's id is its index plus 1. Add returns the new
 * count as the id, and lookups index directly. Removal erases the record and then tells each later
 * element its new id.
 */
#include "ui/ElementRegistry.h"

#include <stdexcept>

#include "ui/UiElement.h"

namespace tavio {

ElementRegistry& ElementRegistry::Instance() {
  static ElementRegistry registry;
  return registry;
}

int ElementRegistry::Add(ElementRecord record) {
  records_.push_back(std::move(record));
  return Count();
}

void ElementRegistry::Remove(int id) {
  // An unknown id is ignored here, whereas At throws for it.
  if (!Contains(id)) return;
  records_.erase(records_.begin() + (id - 1));
  // Index-based: a handler may look itself up while being renumbered.
  for (int later = id; later <= Count(); ++later) {
    UiMessage renumber;
    renumber.message = kRenumber;
    renumber.newId = later;
    records_[later - 1].handler->Deliver(renumber);
  }
}

ElementRecord& ElementRegistry::At(int id) {
  if (!Contains(id)) throw std::out_of_range("no drawn element with id " + std::to_string(id));
  return records_[id - 1];
}

std::vector<int> ElementRegistry::IdsOf(const LayeredHost* host) const {
  std::vector<int> ids;
  // A linear scan in ascending order, so the ids come out lowest first.
  for (int id = 1; id <= Count(); ++id) {
    if (records_[id - 1].host == host) ids.push_back(id);
  }
  return ids;
}

}  // namespace tavio
