#pragma once
// The process-wide list of drawn elements. An element's id is its 1-based
// position in the list; removing an element renumbers every later one and
// tells it its new id (kRenumber), so owners must not keep ids of elements
// created after a removed one. Used on the UI thread only; not locked.

#include <QImage>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "ui/UiMessages.h"

namespace tavio {

class UiElement;

struct ElementRecord {
  LayeredHost* host = nullptr;
  int kind = kButtonKind;
  QRectF bounds;  // host client coordinates
  bool visible = true;
  bool disabled = false;  // receives no mouse input, drawn in state 4
  bool focusable = true;  // Tab and a click give it the focus
  int state = kNormal;
  std::optional<Qt::CursorShape> cursor;  // shown while the pointer is over it
  int alpha = 254;                        // constant opacity when composed
  QImage surface;                         // the element paints itself here
  OwnerCallback owner;
  UiElement* handler = nullptr;  // the element object; not owned
  QString tooltip;
  QRectF tooltipArea;  // the bounds when the tooltip was set; later moves keep it
};

class ElementRegistry {
 public:
  static ElementRegistry& Instance();

  // Appends the record and returns its id.
  int Add(ElementRecord record);
  // Removes the element; every later element receives kRenumber with its new id.
  void Remove(int id);

  bool Contains(int id) const { return id >= 1 && id <= Count(); }
  int Count() const { return static_cast<int>(records_.size()); }
  // Throws std::out_of_range for an id outside the registry.
  ElementRecord& At(int id);

  // Ids of one host's elements in registry order (lowest first).
  std::vector<int> IdsOf(const LayeredHost* host) const;

 private:
  std::vector<ElementRecord> records_;
};

}  // namespace tavio
