/*
 * Judges from the JSON alone whether buttons and images would look unfinished, without building
 * the objects. CheckFile turns a document into a Tree of nodes, then visits each node for its
 * images and, if it is a drawn button, searches the subtree below it for a label or an icon. That
 * search follows template references by reading their files, so SubtreeShows and TemplateShows
 * call each other. Sprites are looked up through the asset database, which must be ready before
 * CheckFile is called. Findings are appended to the caller's list.
 */
#include "tools/ScreenLookCheck.h"

#include <map>
#include <memory>

#include "engine/scene/AssetDatabase.h"
#include "engine/scene/MediaAssets.h"

namespace {

using json = eng::JsonValue;

// One object of a file: its JSON, its path of names and its children (nested
// and those that name it as their parent).
struct Node {
  // Points into the parsed document, which must outlive the node.
  const json* object = nullptr;
  std::string path;
  std::vector<Node*> children;
};

const json* Fields(const json& component) {
  auto it = component.find("fields");
  return it != component.end() && it->is_object() ? &*it : nullptr;
}

// Falls back from the name to the id, then to "?", so that a problem can be reported even for an
// unnamed object.
std::string NameOf(const json& o) {
  if (auto it = o.find("name"); it != o.end() && it->is_string()) return it->get<std::string>();
  if (auto it = o.find("id"); it != o.end() && it->is_string()) return it->get<std::string>();
  return "?";
}

// The components of one type on an object.
std::vector<const json*> Components(const json& o, const std::string& type) {
  std::vector<const json*> out;
  auto it = o.find("components");
  if (it == o.end() || !it->is_array()) return out;
  for (const json& c : *it)
    if (c.is_object() && c.value("type", "") == type) out.push_back(&c);
  return out;
}

// The image's colour alpha and whether it is white (missing: white).
bool IsWhite(const json* fields, float& alpha) {
  alpha = 1;
  if (!fields) return true;
  auto it = fields->find("color");
  if (it == fields->end() || !it->is_array() || it->size() < 3) return true;
  bool white = true;
  // A channel that is not a number makes the colour count as not white. The threshold leaves room
  // for rounding: 0.9995 is still white, 0.99 is not.
  for (std::size_t i = 0; i < 3; ++i) white = white && (*it)[i].is_number() && (*it)[i].get<double>() >= 0.999;
  // Alpha stays 1 for a colour of three channels, so such an image counts as opaque.
  if (it->size() > 3 && (*it)[3].is_number()) alpha = static_cast<float>((*it)[3].get<double>());
  return white;
}

const eng::Sprite* SpriteOf(const json* fields) {
  if (!fields) return nullptr;
  auto it = fields->find("sprite");
  if (it == fields->end() || !it->is_object()) return nullptr;
  auto asset = it->find("asset");
  if (asset == it->end() || !asset->is_string()) return nullptr;
  // Gives null both when nothing loads and when the asset is of another type, so callers need just
  // one test.
  return dynamic_cast<const eng::Sprite*>(eng::AssetDatabase::Get().Load(asset->get<std::string>()));
}

// Tells only that a sprite is named, not that it loads or has a look; CheckSprite judges the
// sprite assets themselves.
bool HasSpriteField(const json* fields) {
  if (!fields) return false;
  auto it = fields->find("sprite");
  return it != fields->end() && !it->is_null();
}

bool IsIcon(const json& image) {
  const eng::Sprite* s = SpriteOf(Fields(image));
  return s && !s->shape.empty();
}

bool IsLabel(const json& text) {
  const json* f = Fields(text);
  if (!f) return false;
  auto it = f->find("text");
  // Text made up of spaces, tabs and newlines is no label, as the button would still look blank.
  return it != f->end() && it->is_string() && it->get<std::string>().find_first_not_of(" \t\n") != std::string::npos;
}

bool ObjectShows(const json& o) {
  for (const json* t : Components(o, "Text"))
    if (IsLabel(*t)) return true;
  for (const json* i : Components(o, "Image"))
    if (IsIcon(*i)) return true;
  return false;
}

bool TemplateShows(const std::string& path, int depth);

// `depth` counts templates entered, not levels of children, so it grows only when a template
// reference is followed.
bool SubtreeShows(const Node& n, int depth) {
  if (ObjectShows(*n.object)) return true;
  if (auto it = n.object->find("template"); it != n.object->end() && it->is_string())
    if (TemplateShows(it->get<std::string>(), depth + 1)) return true;
  for (const Node* c : n.children)
    if (SubtreeShows(*c, depth)) return true;
  return false;
}

// Builds the nodes of a template's root or of a scene's objects.
class Tree {
 public:
  // Adds all the nodes before linking those that name a parent, because an object may be listed
  // ahead of the parent it refers to.
  explicit Tree(const json& doc) {
    if (auto root = doc.find("root"); root != doc.end() && root->is_object()) Add(*root, nullptr);
    if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array()) {
      for (const json& o : *objects)
        if (o.is_object()) Add(o, nullptr);
      // Objects placed under another by its id.
      for (auto& n : nodes_) {
        auto parent = n->object->find("parent");
        if (parent == n->object->end() || !parent->is_string()) continue;
        auto p = byId_.find(parent->get<std::string>());
        // An unknown parent id leaves the object at the top level, and one that names itself is
        // skipped, since it would become its own child and SubtreeShows would recurse without end.
        if (p == byId_.end() || p->second == n.get()) continue;
        n->path = p->second->path + "/" + NameOf(*n->object);
        p->second->children.push_back(n.get());
      }
    }
  }
  const std::vector<std::unique_ptr<Node>>& nodes() const { return nodes_; }

 private:
  Node* Add(const json& o, Node* parent) {
    nodes_.push_back(std::make_unique<Node>());
    Node* n = nodes_.back().get();
    n->object = &o;
    n->path = parent ? parent->path + "/" + NameOf(o) : NameOf(o);
    // When an id occurs twice, the later object replaces the earlier one as the target of parent
    // references.
    if (auto id = o.find("id"); id != o.end() && id->is_string()) byId_[id->get<std::string>()] = n;
    if (parent) parent->children.push_back(n);
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
      for (const json& c : *ch)
        if (c.is_object()) Add(c, n);
    return n;
  }
  // Each node has its own allocation, so the pointers in `children` and `byId_` survive the
  // vector's growth.
  std::vector<std::unique_ptr<Node>> nodes_;
  std::map<std::string, Node*> byId_;
};

bool TemplateShows(const std::string& path, int depth) {
  // Stops templates that contain each other from recursing forever. CheckFile starts at 0 and the
  // first template is entered at 1, so eight nested templates are read and a ninth counts as
  // showing nothing.
  if (depth > 8) return false;
  json doc;
  std::string error;
  if (!eng::AssetDatabase::Get().ReadJson(path + ".tpl.json", doc, error)) return false;
  const Tree tree(doc);
  // The root is added before its children, so the front node is the template's root.
  return !tree.nodes().empty() && SubtreeShows(*tree.nodes().front(), depth);
}

}  // namespace

bool ScreenLookCheck::SpriteHasLook(const eng::Sprite& sprite) {
  const eng::Color& c = sprite.color;
  // One channel below the threshold is enough: (1, 1, 0.5) is a colour of its own. Alpha plays no
  // part.
  return !sprite.shape.empty() || c.r < 0.999f || c.g < 0.999f || c.b < 0.999f;
}

void ScreenLookCheck::CheckSprite(const eng::Sprite& sprite, const std::string& path,
                                  std::vector<std::string>& problems) {
  if (!sprite.shape.empty() && !eng::Sprite::IsKnownShape(sprite.shape))
    problems.push_back(path + ": sprite '" + sprite.name() + "' has the unknown shape '" + sprite.shape + "'");
  if (!SpriteHasLook(sprite))
    problems.push_back(path + ": sprite '" + sprite.name() +
                       "' has neither a shape nor a colour of its own (it would show as a placeholder square)");
}

void ScreenLookCheck::CheckFile(const std::string& file, const eng::JsonValue& doc,
                                std::vector<std::string>& problems) {
  const Tree tree(doc);
  for (const auto& n : tree.nodes()) {
    const json& o = *n->object;
    bool drawnButton = false;
    const std::vector<const json*> images = Components(o, "Image");
    for (const json* image : images) {
      const json* fields = Fields(*image);
      float alpha = 1;
      const bool white = IsWhite(fields, alpha);
      // One visible image is enough to make the button drawn. A button with no image, or with only
      // fully transparent ones, is passed over below.
      if (alpha > 0) drawnButton = true;
      // An image without fields counts as opaque white with no sprite, so it is reported here too.
      if (white && alpha > 0 && !HasSpriteField(fields))
        problems.push_back(file + ": object '" + n->path +
                           "': image left at the default look (plain white, no sprite); give it a colour or a sprite");
    }
    if (Components(o, "Button").empty() || !drawnButton) continue;
    if (!SubtreeShows(*n, 0))
      problems.push_back(file + ": object '" + n->path +
                         "': button with neither a label (a text) nor an icon (a sprite with a shape)");
  }
}
