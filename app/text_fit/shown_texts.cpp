/*
 * Walks the scenes, tables and template folders under a content folder and pairs each text it
 * gathers with the box it is laid out in. CollectShownTexts runs one Collector: interface texts
 * take the box of their own object, while table texts and event messages look theirs up by path in
 * the Game scene. Box remembers the paths it looked up, and the picture check at the end reads
 * that memory to know which boxes were used. Problems are collected as error strings beside the
 * texts.
 */
#include "shown_texts.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/math.h"

namespace velmora {
namespace {

using nlohmann::json;

// The components that show the table texts, as paths in the play scene. A path part "Name:field" steps into
// the object template a component of "Name" holds in `field` (the hint list's rows).
constexpr const char* kMessageBox = "UI/FooterArea/MessageArea/Text";
constexpr const char* kLogRow = "WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews:logRowTemplate/MessageText";
constexpr const char* kRoomName = "UI/HeaderArea/RoomNameText";
constexpr const char* kHintTitle = "WindowCanvas/PopupDialogHint/Container/Items/ScrollViews:rowTemplate/TitleText";
constexpr const char* kHintDetail =
    "WindowCanvas/PopupDialogHint/Container/Items/ScrollViews/DetailView/Viewport/Content/Text";
constexpr const char* kStoryPage = "WindowCanvas/PopupDialogStory/Container/StoryItems/Text";

// The picture each text box is drawn on: a box reaching past it puts its lines off the picture, on whatever lies
// behind (the story's plate once ended 128 px above the bottom of its text box).
struct Backing {
  const char* box;
  const char* picture;
};
// Both paths of a row must step into the same template, or into none, since Find restarts its
// coordinates at such a step and CheckBacking compares the two centres. For the log row the
// picture is the template root itself, so it sits at (0, 0).
constexpr Backing kBackings[] = {
    {kMessageBox, "UI/FooterArea/MessageArea/Image2"},
    {kLogRow, "WindowCanvas/PopupDialogMenu/Container/Items/ScrollViews:logRowTemplate"},
    {kHintTitle, "WindowCanvas/PopupDialogHint/Container/Items/ScrollViews:rowTemplate"},
    {kHintDetail, "WindowCanvas/PopupDialogHint/Container/Items/ScrollViews/DetailView/Viewport"},
    {kStoryPage, "WindowCanvas/PopupDialogStory/Container/Background/TextPlate"},
};

// How a table field becomes what the player reads.
enum class Pages {
  LineFeeds,  // one text; "\n" (backslash, n) is a line feed
  Breaks,     // "\n" separates pages shown one after the other (the messages)
  StoryRows,  // the rows of one story page, shown together, a blank line between them
};

struct TableColumn {
  const char* table;
  int column;  // 0-based
  bool japanese;
  Pages pages;
  // One of the path constants above: AddTable recognises the log by comparing this pointer with
  // kLogRow, not the characters.
  const char* box;
};

// AddTable runs once per row, so a column shown in two places needs two rows, and the row order is
// the order in which the table texts are reported.
constexpr TableColumn kTableColumns[] = {
    {"messages", 1, true, Pages::Breaks, kMessageBox},
    {"messages", 2, false, Pages::Breaks, kMessageBox},
    {"messages", 1, true, Pages::Breaks, kLogRow},  // each page shown is a row of the message log
    {"messages", 2, false, Pages::Breaks, kLogRow},
    {"objects", 1, true, Pages::Breaks, kMessageBox},
    {"objects", 2, false, Pages::Breaks, kMessageBox},
    {"spares", 1, true, Pages::Breaks, kMessageBox},
    {"spares", 2, false, Pages::Breaks, kMessageBox},
    {"gimmicks", 1, true, Pages::Breaks, kMessageBox},
    {"gimmicks", 2, false, Pages::Breaks, kMessageBox},
    {"gimmicks", 3, true, Pages::Breaks, kMessageBox},
    {"gimmicks", 4, false, Pages::Breaks, kMessageBox},
    {"items", 2, true, Pages::Breaks, kMessageBox},  // the name, shown alone when the item is tapped
    {"items", 3, false, Pages::Breaks, kMessageBox},
    {"items", 4, true, Pages::Breaks, kMessageBox},
    {"items", 5, false, Pages::Breaks, kMessageBox},
    {"rooms", 5, true, Pages::LineFeeds, kRoomName},
    {"rooms", 6, false, Pages::LineFeeds, kRoomName},
    {"hints", 1, true, Pages::LineFeeds, kHintTitle},
    {"hints", 2, false, Pages::LineFeeds, kHintTitle},
    {"hints", 3, true, Pages::LineFeeds, kHintDetail},
    {"hints", 4, false, Pages::LineFeeds, kHintDetail},
    {"hints", 5, true, Pages::LineFeeds, kHintDetail},
    {"hints", 6, false, Pages::LineFeeds, kHintDetail},
    {"stories", 2, true, Pages::StoryRows, kStoryPage},
    {"stories", 3, false, Pages::StoryRows, kStoryPage},
    {"tutorial", 2, true, Pages::StoryRows, kStoryPage},
    {"tutorial", 3, false, Pages::StoryRows, kStoryPage},
};

constexpr const char* kTemplateFolders[] = {"rooms", "spares", "items", "gimmicks"};

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Keeps empty pieces, which field and page numbers rely on: an empty text gives one empty piece,
// and A, two tabs and B split at the tab give A, an empty piece and B. The separator must not be
// empty, or the search would never advance.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// The separator is the two characters backslash and n, so a field of four characters, a\nb,
// becomes three with a real line feed in the middle.
std::string LineFeeds(const std::string& field) {
  std::string out;
  const std::vector<std::string> pieces = Split(field, "\\n");
  for (std::size_t i = 0; i < pieces.size(); ++i) out += (i == 0 ? "" : "\n") + pieces[i];
  return out;
}

int Pixels(double designPixels) { return static_cast<int>(std::lround(designPixels)); }

// The rectangle size of an object template in design pixels, and whether it has one.
std::optional<std::pair<int, int>> SizeOf(const json& object) {
  const auto pair = [](const json& v, std::size_t first, double scale) -> std::optional<std::pair<int, int>> {
    if (!v.is_array() || v.size() < first + 2 || !v[first].is_number() || !v[first + 1].is_number()) return std::nullopt;
    return std::pair{Pixels(v[first].get<double>() * scale), Pixels(v[first + 1].get<double>() * scale)};
  };
  // The first key present decides: a malformed rectPx gives no size even when a valid sizePx
  // follows. In rectPx the size comes after the centre, hence index 2.
  if (object.contains("rectPx")) return pair(object["rectPx"], 2, 1.0);
  if (object.contains("sizePx")) return pair(object["sizePx"], 0, 1.0);
  if (object.contains("size")) return pair(object["size"], 0, Design::kPixelsPerUnit);
  return std::nullopt;
}

const json* TextComponent(const json& object) {
  if (!object.contains("components") || !object["components"].is_array()) return nullptr;
  for (const json& c : object["components"]) {
    if (c.is_object() && c.value("type", "") == "Text") return &c;
  }
  return nullptr;
}

std::optional<TextBox> BoxOf(const json& object) {
  const json* text = TextComponent(object);
  const auto size = SizeOf(object);
  if (text == nullptr || !size) return std::nullopt;
  TextBox box;
  box.width = size->first;
  box.height = size->second;
  box.fontSize = Pixels(text->value("fontSize", 28.0));
  box.lineSpacingPercent = Pixels(text->value("lineSpacing", 1.0) * 100.0);
  box.wrap = text->value("wrap", true);
  return box;
}

const json* Child(const json& object, const std::string& name) {
  if (!object.contains("children") || !object["children"].is_array()) return nullptr;
  for (const json& c : object["children"]) {
    if (c.is_object() && c.value("name", "") == name) return &c;
  }
  return nullptr;
}

// The centre of an object template relative to its parent, in design pixels.
std::pair<double, double> OffsetOf(const json& object) {
  // Unlike in SizeOf, a key whose value does not start with two numbers is passed over and the
  // next one is tried. An object with no usable position counts as centred on its parent.
  const auto at = [&](const char* key, double scale) -> std::optional<std::pair<double, double>> {
    if (!object.contains(key)) return std::nullopt;
    const json& v = object[key];
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
    return std::pair{v[0].get<double>() * scale, v[1].get<double>() * scale};
  };
  if (auto v = at("rectPx", 1.0)) return *v;
  if (auto v = at("positionPx", 1.0)) return *v;
  if (auto v = at("position", Design::kPixelsPerUnit)) return *v;
  return {0.0, 0.0};
}

// An object found by path, with its centre in design pixels: from the scene's origin, or from the root of
// the last template stepped into.
struct Found {
  const json* object = nullptr;
  double x = 0.0;
  double y = 0.0;
};

// The object at `path` in the scene's roots (see kHintTitle for the step into a template).
Found Find(const json& roots, const std::string& path) {
  Found at;
  // For the path of kLogRow the walk adds up the offsets as far as ScrollViews, drops that sum on
  // entering logRowTemplate and then adds only the offset of MessageText.
  for (const std::string& part : Split(path, "/")) {
    const std::size_t colon = part.find(':');
    const std::string name = part.substr(0, colon);
    // With no object yet, this is the first part of the path, looked up among the roots. The last
    // root of that name wins, whereas Child takes the first match.
    if (at.object == nullptr) {
      for (const json& root : roots) {
        if (root.is_object() && root.value("name", "") == name) at.object = &root;
      }
    } else {
      at.object = Child(*at.object, name);
    }
    if (at.object == nullptr) return {};
    const auto [dx, dy] = OffsetOf(*at.object);
    at.x += dx;
    at.y += dy;
    if (colon == std::string::npos) continue;
    const std::string field = part.substr(colon + 1);
    const json* held = nullptr;
    if (at.object->contains("components") && (*at.object)["components"].is_array()) {
      for (const json& c : (*at.object)["components"]) {
        if (c.is_object() && c.contains(field) && c[field].is_object()) held = &c[field];
      }
    }
    if (held == nullptr) return {};
    // The offset of the template's own root is not added either, so a path that ends at the
    // template gives (0, 0).
    at = {held, 0.0, 0.0};  // a template is placed where it is made: measure inside it
  }
  return at;
}

// Gathers the texts and errors of one content folder. Run moves out_ to the caller, so a Collector
// serves for one call.
class Collector {
 public:
  explicit Collector(std::filesystem::path content) : content_(std::move(content)) {}

  ShownTexts Run() {
    ReadScene();
    for (const TableColumn& column : kTableColumns) AddTable(column);
    for (const char* folder : kTemplateFolders) AddTemplates(folder);
    // Must stay last: it checks only boxes that the steps before it have looked up.
    for (const Backing& backing : kBackings) CheckBacking(backing);
    return std::move(out_);
  }

 private:
  void ReadScene() {
    for (const char* scene : {"Game", "Home"}) {
      const std::filesystem::path path = content_ / "scenes" / (std::string(scene) + ".json");
      const std::optional<std::string> bytes = ReadFile(path);
      if (!bytes) continue;  // a content folder may hold one scene only (the checker's own fixtures)
      // With exceptions off, broken JSON gives a discarded value, which is not an object and so
      // meets the error below instead of throwing.
      const json parsed = json::parse(*bytes, nullptr, false);
      if (!parsed.is_object() || !parsed.contains("objects")) {
        out_.errors.push_back("scenes/" + std::string(scene) + ".json: not a scene");
        continue;
      }
      for (const json& root : parsed["objects"]) AddInterfaceTexts(root, "scenes/" + std::string(scene) + ".json", "");
      if (std::string(scene) == "Game") gameRoots_ = parsed["objects"];
    }
  }

  std::optional<TextBox> Box(const std::string& path) {
    // A miss is stored as well as a hit, so a missing box is reported once, however many texts ask
    // for it.
    if (const auto known = boxes_.find(path); known != boxes_.end()) return known->second;
    const json* object = gameRoots_.is_array() ? Find(gameRoots_, path).object : nullptr;
    std::optional<TextBox> box = object != nullptr ? BoxOf(*object) : std::nullopt;
    if (!box) out_.errors.push_back("scenes/Game.json: no text box at " + path);
    boxes_[path] = box;
    return box;
  }

  // Only for boxes that texts were laid out in: a content folder need not have every box.
  void CheckBacking(const Backing& backing) {
    const auto used = boxes_.find(backing.box);
    // No entry means that no text asked for this box; an entry without a value was already
    // reported by Box.
    if (used == boxes_.end() || !used->second) return;
    const Found box = Find(gameRoots_, backing.box);
    const Found picture = Find(gameRoots_, backing.picture);
    const auto pictureSize = picture.object != nullptr ? SizeOf(*picture.object) : std::nullopt;
    if (!pictureSize) {
      out_.errors.push_back("scenes/Game.json: no picture with a size at " + std::string(backing.picture) +
                            ", under the text box " + backing.box);
      return;
    }
    const double halfW = used->second->width / 2.0;
    const double halfH = used->second->height / 2.0;
    // How far the box passes its picture on each side, negative where it stays inside; y grows
    // upwards. With both centred at 0, a box 200 px tall on a picture 160 px tall has its bottom
    // at -100 against -80, which gives 20 below, and likewise 20 above.
    const double overs[] = {
        (picture.x - pictureSize->first / 2.0) - (box.x - halfW),    // left
        (box.x + halfW) - (picture.x + pictureSize->first / 2.0),    // right
        (picture.y - pictureSize->second / 2.0) - (box.y - halfH),   // below
        (box.y + halfH) - (picture.y + pictureSize->second / 2.0)};  // above
    static constexpr const char* kSides[] = {"left of", "right of", "below", "above"};
    for (std::size_t side = 0; side < 4; ++side) {
      // Sizes are rounded to whole pixels but centres are not, so up to half a pixel is let
      // through. Anything more rounds to at least 1 in the message.
      if (overs[side] > 0.5) {
        out_.errors.push_back("scenes/Game.json: the text box " + std::string(backing.box) + " reaches " +
                              std::to_string(Pixels(overs[side])) + " px " + kSides[side] + " its picture " +
                              backing.picture);
      }
    }
  }

  void Add(std::string where, std::string text, const std::string& boxPath) {
    // The lookup comes before the empty check, so even an empty field reports a missing box, and
    // marks a present one as used for CheckBacking.
    const std::optional<TextBox> box = Box(boxPath);
    if (!box || text.empty()) return;
    out_.texts.push_back({std::move(where), std::move(text), *box, boxPath});
  }

  void AddTable(const TableColumn& column) {
    const std::string file = "tables/" + std::string(column.table) + ".tsv";
    const std::optional<std::string> bytes = ReadFile(content_ / file);
    if (!bytes) return;
    const std::string language = column.japanese ? "Japanese" : "English";
    std::vector<std::string> lines = Split(*bytes, "\n");
    // A closing line feed leaves an empty last piece that is not a table line; an empty file also
    // ends up with no lines here.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Story pages: the rows of one (story, page) in order.
    std::map<std::pair<std::string, std::string>, std::pair<std::size_t, std::string>> storyPages;
    // storyPages is sorted by key, so this list keeps the order in which the pages first appear in
    // the table.
    std::vector<std::pair<std::string, std::string>> pageOrder;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::vector<std::string> fields = Split(lines[i], "\t");
      if (static_cast<int>(fields.size()) <= column.column) continue;  // the content check reports short lines
      const std::string& field = fields[static_cast<std::size_t>(column.column)];
      const std::string where = file + " line " + std::to_string(i + 1) + " (" + language +
                              (column.box == kLogRow ? ", in the message log" : "");
      switch (column.pages) {
        case Pages::LineFeeds: Add(where + ")", LineFeeds(field), column.box); break;
        case Pages::Breaks: {
          const std::vector<std::string> pages = Split(field, "\\n");
          // Page numbers count empty pages although Add drops them: A, an empty page and B are
          // reported as page 1 and page 3.
          for (std::size_t p = 0; p < pages.size(); ++p) {
            Add(where + (pages.size() > 1 ? ", page " + std::to_string(p + 1) : "") + ")", pages[p], column.box);
          }
          break;
        }
        case Pages::StoryRows: {
          const auto key = std::pair{fields[0], fields.size() > 1 ? fields[1] : std::string()};
          auto [at, fresh] = storyPages.try_emplace(key, i + 1, LineFeeds(field));
          if (fresh) pageOrder.push_back(key);
          else at->second.second += "\n\n" + LineFeeds(field);
          break;
        }
      }
    }
    for (const auto& key : pageOrder) {
      const auto& [firstLine, text] = storyPages[key];
      Add(file + " " + key.first + " page " + key.second + " from line " + std::to_string(firstLine) + " (" +
              language + ")",
          text, column.box);
    }
  }

  // Texts and language labels set in the scene or a template, each in its own box; event messages in the
  // message box.
  void AddInterfaceTexts(const json& object, const std::string& file, const std::string& parent) {
    if (!object.is_object()) return;
    // Inside a template this path also carries the name of the template's root after the colon
    // part. It only labels the report; the paths Find takes leave that name out.
    const std::string path = (parent.empty() ? "" : parent + "/") + object.value("name", "?");
    const std::optional<TextBox> box = BoxOf(object);
    for (const json& c : object.value("components", json::array())) {
      if (!c.is_object()) continue;
      const std::string type = c.value("type", "");
      // Goes straight to out_ with the object's own box, not through Add, so it leaves no entry in
      // boxes_ for CheckBacking. The text is taken as stored, without a split into pages.
      if (type == "Text" && box && c.contains("text") && c["text"].is_string() && !c["text"].get<std::string>().empty())
        out_.texts.push_back({file + " " + path, c["text"].get<std::string>(), *box, path});
      if (type == "LanguageLabel" && box) {
        for (const char* language : {"japanese", "english"}) {
          if (c.contains(language) && c[language].is_string() && !c[language].get<std::string>().empty())
            out_.texts.push_back({file + " " + path + " (" + language + " label)", c[language].get<std::string>(), *box, path});
        }
      }
      if (type == "LanguageLabel" && !box) out_.errors.push_back(file + " " + path + ": a label with no text box");
      for (const auto& [key, value] : c.items()) {
        if (value.is_object() && (value.contains("children") || value.contains("components")))
          AddInterfaceTexts(value, file, path + ":" + key);
      }
      AddEventMessages(c, file + " " + path);
    }
    for (const json& child : object.value("children", json::array())) AddInterfaceTexts(child, file, path);
  }

  // Event messages, wherever a component keeps them (its own fields or the events it lists), go to the message
  // box and the log.
  void AddEventMessages(const json& value, const std::string& where) {
    if (value.is_array()) {
      for (const json& element : value) AddEventMessages(element, where);
      return;
    }
    // AddInterfaceTexts walks the templates held in component fields, so entering them here would
    // record their messages twice.
    if (!value.is_object() || value.contains("children") || value.contains("components")) return;  // templates
    for (const char* list : {"eventMessageList", "eventMessageListEN"}) {
      if (!value.contains(list) || !value[list].is_array()) continue;
      const std::string id = value.value("eventId", "");
      for (std::size_t i = 0; i < value[list].size(); ++i) {
        if (!value[list][i].is_string()) continue;
        const std::vector<std::string> pages = Split(value[list][i].get<std::string>(), "\\n");
        for (std::size_t p = 0; p < pages.size(); ++p) {
          // List entries count from 0 and pages from 1: a first entry of two pages gives [0] page
          // 1 and [0] page 2, each added for both boxes.
          const std::string at = where + (id.empty() ? "" : " event " + id) + " " + list + "[" + std::to_string(i) +
                                 "]" + (pages.size() > 1 ? " page " + std::to_string(p + 1) : "");
          Add(at, pages[p], kMessageBox);
          Add(at + " in the message log", pages[p], kLogRow);
        }
      }
    }
    // Events can lie deeper, in a list or inside another object. Plain strings, such as the
    // messages just read, end the search.
    for (const auto& [key, nested] : value.items()) {
      if (nested.is_array() || nested.is_object()) AddEventMessages(nested, where);
    }
  }

  void AddTemplates(const char* folder) {
    const std::filesystem::path dir = content_ / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) return;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
      if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& path : files) {
      const std::string name = std::string(folder) + "/" + path.filename().string();
      const std::optional<std::string> bytes = ReadFile(path);
      const json parsed = bytes ? json::parse(*bytes, nullptr, false) : json();
      if (!parsed.is_object()) {
        out_.errors.push_back(name + ": not a template");
        continue;
      }
      AddInterfaceTexts(parsed, name, "");
    }
  }

  std::filesystem::path content_;
  json gameRoots_;
  // By path: no entry means never looked up, an entry without a value means looked up and not
  // found.
  std::map<std::string, std::optional<TextBox>> boxes_;
  ShownTexts out_;
};

}  // namespace

ShownTexts CollectShownTexts(const std::filesystem::path& contentFolder) { return Collector(contentFolder).Run(); }

}  // namespace velmora
