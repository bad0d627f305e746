/*
 * Answers the script commands that concern the game itself, by reading its state or by driving the
 * headless runner as a pointer would. Handle picks the branch for a command; an empty result means
 * success, and a string is the reason for failure. Screenshots, text checks and the ending check
 * work without a GameManager, while the other commands need one. The tapping helpers build on each
 * other: SelectItem first scrolls the slot into view, then taps it, then steps the clock before
 * looking at the selection, because the game has to run for a tap to show its effect.
 */
#include "script_game_commands.h"

#include <algorithm>
#include <utility>
#include <string_view>
#include <vector>

#include <cmath>

#include "backends/headless/headless_runner.h"
#include "font_locator.h"
#include "hotspot_overlay.h"
#include "game/game_manager.h"
#include "game/room_manager.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/file_system.h"
#include "platform/preferences.h"
#include "platform/text.h"
#include "platform/transform.h"
#include "text_fit/text_fit_judge.h"

namespace velmora {

namespace {

// Each number is the argument count given to the parser. Handle indexes c.args without checking
// its size, so a count must never be lower than what the matching branch reads.
const ScriptVerbs kPlayerVerbs{{"expect-flag", 2}, {"expect-item", 1},    {"expect-no-item", 1},
                               {"expect-room", 1}, {"expect-message", 1}, {"expect-ending", 1},
                               {"tap-item", 1},    {"screenshot", 1},     {"expect-text-fits", 1},
                               {"screenshot-hotspots", 1}, {"close-until", 1}, {"select-item", 1}};
const ScriptVerbs kDebugVerbs{{"debug-room", 1}, {"debug-item", 1}, {"debug-flag", 2}};

GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }

// The empty result lets callers tell a mistyped word such as "True" or "1" from a real false.
std::optional<bool> Truth(const std::string& word) {
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

// Without save data nothing counts as held, so expect-no-item succeeds and expect-item fails.
bool Holds(const GameManager& game, const std::string& itemId) {
  if (!game.saveData) return false;
  const auto& items = game.saveData->itemDatas;
  return std::any_of(items.begin(), items.end(), [&](const KeyItem& item) { return item.keyId == itemId; });
}

std::string HeldList(const GameManager& game) {
  std::string list;
  if (game.saveData)
    for (const KeyItem& item : game.saveData->itemDatas) list += (list.empty() ? "" : " ") + item.keyId;
  return list.empty() ? "nothing" : list;
}

// The ending whose replay the clear marks unlock: each ending also unlocks the ones below it.
std::string EndingReached() {
  // The first mark found wins, so the order of the tests matters: with both kCleared1 and
  // kCleared3 set, the answer is "true", not "bad". The marks come from the preferences, so no
  // running game is needed.
  const Preferences& store = Preferences::Current();
  if (StoredPreferences::GetBool(store, PreferenceKeys::kCleared1)) return "true";
  if (StoredPreferences::GetBool(store, PreferenceKeys::kCleared2)) return "normal";
  if (StoredPreferences::GetBool(store, PreferenceKeys::kCleared3)) return "bad";
  return "none";
}

}  // namespace

ScriptVerbs ScriptGameCommands::Verbs(bool debugCommands) {
  // Works on a copy, so adding the debug verbs for one caller leaves the shared player table
  // unchanged.
  ScriptVerbs verbs = kPlayerVerbs;
  if (debugCommands) verbs.insert(kDebugVerbs.begin(), kDebugVerbs.end());
  return verbs;
}

ScriptGameCommands::ScriptGameCommands(HeadlessRunner& runner, ScreenshotWriter screenshot)
    : runner_(runner), screenshot_(std::move(screenshot)) {}

// Defined here, where TextFitJudge is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
ScriptGameCommands::~ScriptGameCommands() = default;

std::optional<std::string> ScriptGameCommands::Handle(const ScriptCommand& c) {
  if (c.verb == "screenshot" || c.verb == "screenshot-hotspots") {
    // Declared outside the if below so that the overlay lives until the return and still exists
    // while screenshot_ runs. For a plain screenshot it stays empty.
    std::optional<HotspotOverlay> outlines;
    if (c.verb == "screenshot-hotspots") outlines.emplace();
    // An empty writer is reported like a failed write, since calling an empty std::function would
    // throw.
    if (screenshot_ && screenshot_(c.args[0])) return std::nullopt;
    return "the screenshot '" + c.args[0] + "' could not be written";
  }
  if (c.verb == "expect-text-fits") return ExpectTextFits(c.args[0]);
  if (c.verb == "expect-ending") {
    const std::string reached = EndingReached();
    if (reached == c.args[0]) return std::nullopt;
    return "the ending reached is " + reached + ", not " + c.args[0];
  }
  GameManager* game = Game();
  // The branches below, and the helpers they call, use the game pointer on the strength of this
  // check.
  if (game == nullptr) return "'" + c.verb + "' needs the game to be playing";
  // rfind with position 0 matches only at the start of the verb, which makes it a prefix test.
  if (c.verb.rfind("debug-", 0) == 0) return Debug(c);
  if (c.verb == "expect-flag") {
    const std::optional<bool> wanted = Truth(c.args[1]);
    if (!wanted) return "'expect-flag' takes true or false";
    if (game->GetGameFlag(c.args[0]) == *wanted) return std::nullopt;
    // The comparison above failed, so the flag's value must be the opposite of the wanted one.
    return "flag " + c.args[0] + " is " + (*wanted ? "false" : "true");
  }
  if (c.verb == "expect-item" || c.verb == "expect-no-item") {
    const bool wanted = c.verb == "expect-item";
    // One comparison serves both verbs: for expect-no-item wanted is false, so success means the
    // item is not held.
    if (Holds(*game, c.args[0]) == wanted) return std::nullopt;
    return std::string(wanted ? "not holding " : "still holding ") + c.args[0] + " (held: " + HeldList(*game) + ")";
  }
  if (c.verb == "expect-room") {
    RoomManager* rooms = RoomManager::HasInstance() ? RoomManager::Instance() : nullptr;
    const std::string room = rooms != nullptr ? rooms->CurrentRoomId() : std::string("no room");
    if (room == c.args[0]) return std::nullopt;
    return "the room is " + room + ", not " + c.args[0];
  }
  if (c.verb == "expect-message") {
    if (game->lastDisplayedMessageId == c.args[0]) return std::nullopt;
    const std::string& last = game->lastDisplayedMessageId;
    return "the last message shown is " + (last.empty() ? std::string("none") : last) + ", not " + c.args[0];
  }
  if (c.verb == "tap-item") return TapItem(c.args[0]);
  if (c.verb == "close-until") return CloseUntil(c.args[0]);
  if (c.verb == "select-item") return SelectItem(c.args[0]);
  return "unknown command '" + c.verb + "'";
}

// Requires a running game. It does not step the clock itself, so a caller that wants to see the
// effect of the tap must do that afterwards, as SelectItem does.
std::optional<std::string> ScriptGameCommands::TapItem(const std::string& itemId) {
  GameManager* game = Game();
  GameObject* slot = game->ItemSlotOf(itemId);
  if (slot == nullptr) return "no slot of the bar shows " + itemId + " (held: " + HeldList(*game) + ")";
  if (!slot->activeInHierarchy()) return "the bar is hidden, so " + itemId + " cannot be tapped";
  // Gives no point when the slot is outside the screen; SelectItem avoids that by calling
  // BringIntoView first.
  const std::optional<Vector2> point = HeadlessRunner::ScreenPointOf(*slot, itemId);
  if (!point) return "the slot of " + itemId + " is scrolled off the screen (drag the bar)";
  runner_.TapAt(*point);
  return std::nullopt;
}

// The text as it stands now, in the box its component has now (in design pixels, turned or scaled as drawn),
// laid out with the game's font and line breaker.
std::optional<std::string> ScriptGameCommands::ExpectTextFits(const std::string& path) {
  GameObject* object = GameObject::Find(path);
  const Text* text = object != nullptr && object->activeInHierarchy() ? object->GetComponent<Text>() : nullptr;
  if (text == nullptr) return "no text is shown at " + path;
  // The judge is built once and kept for later checks. If no font is found it stays empty, so the
  // next check searches again.
  if (!judge_) {
    const std::optional<std::filesystem::path> font =
        LocateFont(FontSearch::Default(std::nullopt, FileSystem::DataDirectory()));
    if (!font) return "no font to lay the text out with";
    judge_ = std::make_unique<TextFitJudge>(*font);
  }
  const Quad corners = text->WorldCorners();  // lower-left, lower-right, upper-right, upper-left
  const auto pixels = [](float units) { return static_cast<int>(std::lround(units * Design::kPixelsPerUnit)); };
  TextBox box;
  // Measured along the box's own edges, from the lower-left corner to its two neighbours, so a
  // turned box keeps its true width and height.
  box.width = pixels((corners[1] - corners[0]).Length());
  box.height = pixels((corners[3] - corners[0]).Length());
  // The box above is already in drawn size, so the font size has to be scaled too: size 40 under a
  // scale of 0.5 is judged as 20.
  box.fontSize = static_cast<int>(std::lround(text->fontSize * object->transform().lossyScale().y));
  // The judge takes whole percent, so a line spacing of 1.2 becomes 120.
  box.lineSpacingPercent = static_cast<int>(std::lround(text->lineSpacing * 100.0f));
  box.wrap = text->wrap;
  if (const std::optional<std::string> problem = judge_->Problem(text->text, box)) {
    return "the text at " + path + " does not fit its " + std::to_string(box.width) + " x " +
           std::to_string(box.height) + " px box: " + *problem;
  }
  return std::nullopt;
}

namespace {

// The id the foreground popup shows ("item011", "spare008", "gimmick003"), "message" for a message page.
std::string ForegroundPopup(const GameManager& game) {
  // The last entry of popupItems is the one in front; with none open the room itself is, which
  // gives close-until a name for it.
  if (game.popupItems.empty()) return "room";
  const PopupItem& top = game.popupItems.back();
  switch (top.popupType) {
    case kPopupItem: return top.popupKeyItem.keyId;
    case kPopupSpare: return top.popupSpareItem.spareId;
    case kPopupGimmick: return top.popupGimmickItem.gimmickId;
    default: return "message";
  }
}

}  // namespace

// Taps the close button, a page at a time, until the wanted view is in front: the messages, the new-item
// frames and the close-ups over it are closed, as a player closes them.
std::optional<std::string> ScriptGameCommands::CloseUntil(const std::string& view) {
  // A limit for views that never come up: 40 taps with 0.4 s after each make 16 s of game time
  // before giving up.
  constexpr int kMostTaps = 40;
  for (int tap = 0; tap < kMostTaps; ++tap) {
    // Fetched again on each round because the game has run since the last one and the manager may
    // be gone.
    GameManager* game = Game();
    if (game == nullptr) return "'close-until' needs the game to be playing";
    const std::string front = ForegroundPopup(*game);
    if (front == view) return std::nullopt;
    // Nothing is left to close here. A script that asked for "room" has already succeeded on the
    // line above.
    if (front == "room") return "the room is in front, and no " + view + " is open";
    GameObject* close = GameObject::Find("UI/FooterArea/CloseButton");
    if (close == nullptr || !close->activeInHierarchy()) return "no close button is shown over " + front;
    const std::optional<Vector2> point = HeadlessRunner::ScreenPointOf(*close, "UI/FooterArea/CloseButton");
    if (!point) return "the close button is off the screen";
    runner_.TapAt(*point);
    // Lets the game handle the tap before the next round reads which popup is in front.
    runner_.StepSeconds(0.4f);
  }
  return view + " did not come to the front after " + std::to_string(kMostTaps) + " closes";
}

// Drags the item bar, a slot at a time, until the item's slot is in full view, as a player scrolls it.
std::optional<std::string> ScriptGameCommands::BringIntoView(const std::string& itemId) {
  // Screen x positions between which the slot's position must lie, both ends included, and the
  // length of one drag.
  constexpr float kLeftEdge = 90.0f, kRightEdge = 660.0f, kSlotWidth = 120.0f;
  constexpr int kMostDrags = 12;
  // Runs one round more than the number of drags, so the result of the twelfth drag is still
  // checked before the break below gives up.
  for (int drag = 0; drag <= kMostDrags; ++drag) {
    GameManager* game = Game();
    GameObject* slot = game->ItemSlotOf(itemId);
    if (slot == nullptr) return "no slot of the bar shows " + itemId + " (held: " + HeldList(*game) + ")";
    // Where the slot stands now, on the screen or off it (asked of the camera: an off-screen slot is no fault).
    const Vector3 screen = Camera::Main().WorldToScreenPoint(slot->transform().position());
    const Vector2 at{screen.x, screen.y};
    if (at.x >= kLeftEdge && at.x <= kRightEdge) return std::nullopt;
    if (drag == kMostDrags) break;
    // A slot off to the left needs the bar pulled right, and the other way round. At x = 30 the
    // drag goes from 375 to 495, which brings the slot to about 150 if the bar follows the
    // pointer; at x = 780 it goes from 375 to 255.
    const float toward = at.x < kLeftEdge ? kSlotWidth : -kSlotWidth;
    // Both ends use the slot's own y, so the drag is level and runs along the slot's row.
    runner_.Drag(Vector2{375.0f, at.y}, Vector2{375.0f + toward, at.y}, 10);
    runner_.StepSeconds(0.6f);
  }
  return "the bar could not be scrolled to " + itemId;
}

// Selects a held item in the bar (or, with "none", leaves no item selected) whatever was selected before.
std::optional<std::string> ScriptGameCommands::SelectItem(const std::string& itemId) {
  GameManager* game = Game();
  // Reads the game anew on each call, so it can be asked again after every tap. Both the flag and
  // the pointer must be set; otherwise the result is empty, meaning no selection.
  auto selected = [&]() -> std::string {
    return game->selectedItemFlag && game->currentSelectedItem ? game->currentSelectedItem->keyId : std::string();
  };
  // Turns "none" into the empty string that selected() gives for no selection, so the next test
  // covers both an item that is already selected and a bar with nothing selected.
  const std::string wanted = itemId == "none" ? std::string() : itemId;
  if (selected() == wanted) return std::nullopt;
  if (wanted.empty()) {
    // A second tap on the selected item opens it up close, a third puts it down; the close-up then closes.
    const std::string held = selected();
    // The id was copied into held first because selected() changes with the taps, while TapItem
    // and the failure message still need it.
    if (auto failed = BringIntoView(held)) return failed;
    // Stops as soon as the selection is gone, so a second tap cannot select the item again.
    for (int tap = 0; tap < 2 && !selected().empty(); ++tap) {
      if (auto failed = TapItem(held)) return failed;
      runner_.StepSeconds(0.4f);
    }
    if (!selected().empty()) return "the selected " + held + " could not be put down";
    return std::nullopt;
  }
  if (auto failed = BringIntoView(wanted)) return failed;
  if (auto failed = TapItem(wanted)) return failed;
  runner_.StepSeconds(0.3f);
  // A tap that landed is not proof of a selection, so the state is read back before success is
  // reported.
  if (selected() != wanted) return "tapping " + wanted + " did not select it";
  return std::nullopt;
}

// Changes the game state directly instead of through taps. Handle calls it only after finding a
// running game.
std::optional<std::string> ScriptGameCommands::Debug(const ScriptCommand& c) {
  GameManager* game = Game();
  if (c.verb == "debug-room") {
    // No result is checked here; a script confirms the move with expect-room.
    game->MoveMainRoom(c.args[0]);
  } else if (c.verb == "debug-item") {
    if (!game->AddKeyItem(c.args[0], false, false)) return "the item " + c.args[0] + " could not be given";
  } else if (c.verb == "debug-flag") {
    const std::optional<bool> value = Truth(c.args[1]);
    if (!value) return "'debug-flag' takes true or false";
    game->SetGameFlag(c.args[0], *value);
  }
  return std::nullopt;
}

}  // namespace velmora
