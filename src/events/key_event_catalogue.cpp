/*
 * Describes the key events as data: each row ties an id to a picture, the item it wants, an
 * ordered list of steps and the answer to a wrong item. Small builders make single steps, and
 * larger ones assemble the rows that follow a common pattern, so a change to a builder reaches
 * every row made with it. The whole list is built on the first request and then shared read-only.
 * Nothing is carried out here; code that wants an event looks its row up by id and works from the
 * steps.
 */
#include "events/key_event_catalogue.h"

#include <vector>

namespace velmora {

namespace {

using Op = StepOp;
using P = PictureSource;

// A step with no delay or condition of its own; the members not listed keep their defaults.
KeyEventStep S(Op op, std::string_view arg = {}) { return {op, arg}; }
// The delay belongs to this step alone and is not added to earlier ones: in DoorEvent the steps at
// 1.3 are written with 1.3, not with 0.3 after the step at 1.0.
KeyEventStep Later(float delay, Op op, std::string_view arg = {}) { return {op, arg, delay}; }
// `flags` becomes the step's `whenAll` list. It holds views, not strings, so the flag names must
// outlive the catalogue, as string literals do.
KeyEventStep When(std::vector<std::string_view> flags, float delay, Op op, std::string_view arg = {}) {
  return {op, arg, delay, std::move(flags)};
}
// Sets the step's fifth member, which the other builders leave at its default. The empty braces
// only fill the places of the argument and the flag list, so the step carries neither.
KeyEventStep WhileViewOpen(float delay, Op op) { return {op, {}, delay, {}, true}; }

// A consumed item: removed first, and nothing else happens unless that worked.
std::vector<KeyEventStep> Consumed(std::vector<KeyEventStep> rest) {
  // The check depends on the outcome of the removal, so these two keep this order and stay ahead
  // of `rest`. A row that passes three steps ends up with five. A row that should give some
  // response even when the removal fails cannot use this builder and has to place its own check
  // further down, as ke002 does.
  std::vector<KeyEventStep> steps{S(Op::RemoveSelectedItem), S(Op::OnlyIfRemoved)};
  steps.insert(steps.end(), rest.begin(), rest.end());
  return steps;
}

// A lock has no picture or object of its own, and a wrong item gets no answer. Including the two
// steps from Consumed, the row has five steps, and the done flag is set before the message is
// shown.
KeyEventRow LockEvent(std::string_view id, std::string_view item, std::string_view message) {
  return {id, P::None, {}, item,
          Consumed({S(Op::Sound, "se_key1"), S(Op::SetDoneFlag), S(Op::Message, message)}),
          Mismatch::Silent};
}

// One part of an event in parts; the last part done sets the group flag and runs `whole`.
KeyEventRow Part(std::string_view id, P picture, std::string_view object, std::string_view item,
                 std::string_view sound, std::string_view message, Op change, std::vector<std::string_view> parts,
                 std::string_view groupFlag, KeyEventStep whole, std::vector<KeyEventStep> after = {}) {
  // The caller's `whole` arrives without a condition and gets the same flag list as the group flag
  // below, so both happen together. A list already set on `whole` would be overwritten.
  whole.whenAll = parts;
  // SetDoneFlag has to stand before the steps that test `parts`, because that list includes this
  // row's own id. If ke005C is done last, its flag must already be set for the group flag ke005 to
  // follow; tested earlier, the group would never complete. No step here removes the selected
  // item, since the same item is needed again for the other parts; a group that uses it up removes
  // it by name in `whole`.
  KeyEventRow row{id,
                  picture,
                  object,
                  item,
                  {S(Op::Sound, sound), S(Op::Message, message), S(change), S(Op::SetDoneFlag), S(Op::StateKeyTouched),
                   When(parts, 0.0f, Op::SetFlag, groupFlag), whole}};
  // These steps get no condition from this function. The ke006 rows wrap their Refresh in When, so
  // it waits for all four screws, while the ke025 rows pass it bare and refresh after each one.
  row.steps.insert(row.steps.end(), after.begin(), after.end());
  return row;
}

// Opens a door with an item that is used up. Both flags are set without delay, ahead of the timed
// part: the opening sound follows at 1.0, and the fades and the closing of the view at 1.3. `view`
// serves twice, as the flag to set and as the argument of AutoCloseView, so the two cannot drift
// apart.
KeyEventRow DoorEvent(std::string_view id, std::string_view object, std::string_view item, std::string_view message,
                      std::string_view view) {
  KeyEventRow row{id,
                  P::Image,
                  object,
                  item,
                  Consumed({S(Op::Sound, "se_key2"), Later(1.0f, Op::Sound, "se_dooropen"), S(Op::Message, message),
                            S(Op::SetFlag, view), S(Op::SetDoneFlag), S(Op::StateKeyLinkedBackground),
                            WhileViewOpen(1.3f, Op::FadeOutLinked1Grandparent),
                            WhileViewOpen(1.3f, Op::FadeOutLinkedBackground), Later(1.3f, Op::AutoCloseView, view)})};
  // Set by name because the sound comes after the mismatch kind and its message in the row; this
  // way both of those keep their defaults.
  row.mismatchSound = "se_doorlocked";
  return row;
}

// Rows differ in what a failed removal still lets through. Those made with Consumed do nothing
// more; ke002, ke004, ke013 and ke015 play their sound first and check afterwards, but always
// ahead of SetDoneFlag, so an event is not marked done while its item is still held. Rows with
// both SetDoneFlag and Refresh set the flag first; keep that order in new rows.
std::vector<KeyEventRow> BuildCatalogue() {
  // Each list is shared by all rows of its group. A new part needs its id here as well as a row,
  // or the group would complete without it.
  const std::vector<std::string_view> ke005{"ke005A", "ke005B", "ke005C"};
  const std::vector<std::string_view> ke006{"ke006A", "ke006B", "ke006C", "ke006D"};
  const std::vector<std::string_view> ke025{"ke025A", "ke025B"};
  // These two rows are not built with Part and set no group flag. Each tests both ids after
  // setting its own flag, so the one done second runs the closing steps: at 0.5 if that is ke028,
  // at 1.5 if it is ke029.
  const std::vector<std::string_view> ke028and029{"ke028", "ke029"};
  // Values after the steps are positional, so {} holds the place of one that is not used: ke022
  // fills four places to reach its second object, "object080". The item006 rows differ on purpose
  // in their steps: ke003 and the ke005 parts leave the item in the inventory, and only ke004S
  // removes it. ke026 and ke026S form a switch, each setting its own flag and clearing the
  // other's, so both are never left set after either has run.
  std::vector<KeyEventRow> rows{
      {"ke002", P::Sprite, "object001", "item003",
       {S(Op::RemoveSelectedItem), S(Op::Sound, "se_key1"), Later(0.5f, Op::Sound, "se_openfetters"),
        S(Op::Message, "me_d000020"), S(Op::OnlyIfRemoved), S(Op::SetDoneFlag), S(Op::FadeOutTouched),
        S(Op::StateKeyTouched)},
       Mismatch::Description, {}, "se_openfetters"},
      {"ke003", P::Sprite, "object002", "item006",
       {S(Op::Sound, "se_breakwall"), S(Op::FadeOutTouched), S(Op::Message, "me_d000021"), S(Op::SetDoneFlag),
        S(Op::StateKeyTouched)}},
      {"ke004", P::Sprite, "object003", "item044",
       {S(Op::RemoveSelectedItem), S(Op::Sound, "se_brush"), S(Op::FadeOutTouched), S(Op::Message, "me_d000022"),
        S(Op::StopUnlessRemoved), S(Op::SetDoneFlag), S(Op::StateKeyTouched)}},
      {"ke004S", P::Image, "object134", "item006",
       Consumed({S(Op::Sound, "se_breakwall"), S(Op::Message, "me_d000023"), S(Op::SetDoneFlag),
                 S(Op::StateKeyLinkedBackground), S(Op::FadeOutLinked1), S(Op::FadeOutLinkedBackground)})},
      Part("ke005A", P::Sprite, "object011", "item006", "se_wooden", "me_d000024", Op::FadeOutTouched, ke005,
           "ke005", S(Op::FadeOutLinked1)),
      Part("ke005B", P::Sprite, "object012", "item006", "se_wooden", "me_d000024", Op::FadeOutTouched, ke005,
           "ke005", S(Op::FadeOutLinked1)),
      Part("ke005C", P::Sprite, "object013", "item006", "se_wooden", "me_d000024", Op::FadeOutTouched, ke005,
           "ke005", S(Op::FadeOutLinked1)),
      Part("ke006A", P::Image, "object018", "item012", "se_screw", "me_d000025", Op::HideTouched, ke006, "ke006",
           S(Op::RemoveNamedItem, "item012"), {When(ke006, 0.0f, Op::Refresh)}),  // the corridor shows the open vent
      Part("ke006B", P::Image, "object018", "item012", "se_screw", "me_d000025", Op::HideTouched, ke006, "ke006",
           S(Op::RemoveNamedItem, "item012"), {When(ke006, 0.0f, Op::Refresh)}),  // the corridor shows the open vent
      Part("ke006C", P::Image, "object018", "item012", "se_screw", "me_d000025", Op::HideTouched, ke006, "ke006",
           S(Op::RemoveNamedItem, "item012"), {When(ke006, 0.0f, Op::Refresh)}),  // the corridor shows the open vent
      Part("ke006D", P::Image, "object018", "item012", "se_screw", "me_d000025", Op::HideTouched, ke006, "ke006",
           S(Op::RemoveNamedItem, "item012"), {When(ke006, 0.0f, Op::Refresh)}),  // the corridor shows the open vent
      {"ke012", P::Image, "object047", "item017",
       Consumed({S(Op::Sound, "se_balloon"), S(Op::Message, "me_d000037"), S(Op::SetDoneFlag),
                 S(Op::StateKeyLinked1), S(Op::Linked1Alpha0), S(Op::Refresh)}),
       Mismatch::Silent},
      {"ke013", P::Image, "object049", "item018",
       {S(Op::RemoveSelectedItem), S(Op::Sound, "se_key1"), S(Op::Message, "me_d000038"), S(Op::TouchedAlpha0),
        S(Op::StopUnlessRemoved), S(Op::SetDoneFlag), S(Op::Refresh)},
       Mismatch::Silent},
      LockEvent("ke014", "item014", "me_d000039"),
      {"ke015", P::Image, "object054", "item015",
       {S(Op::RemoveSelectedItem), S(Op::Sound, "se_openitem"), S(Op::StopUnlessRemoved), S(Op::SetDoneFlag),
        S(Op::Message, "me_d000040"), S(Op::Linked1Alpha1)}},  // the plug shows in the drain
      {"ke016", P::Image, "object054", "item019",
       Consumed({S(Op::Sound, "se_liquid"), S(Op::Message, "me_d000041"), S(Op::SetDoneFlag),
                 S(Op::StateKeyTouched), Later(0.5f, Op::FadeOutTouched), S(Op::Refresh)}),
       Mismatch::Message, "me_d000042", {}, true, "me_d000200"},  // done: the ice has melted
      LockEvent("ke018", "item021", "me_d000043"),
      {"ke019", P::Image, "object065", "item022",
       Consumed({S(Op::Sound, "se_switch1"), S(Op::SetDoneFlag), S(Op::TouchedAlpha0), S(Op::Linked1Alpha0)}),
       Mismatch::Message, "me_d000044", {}, true, "me_d000201"},  // done: the fuse is in
      {"ke020", P::Image, "object069", "item023",
       Consumed({S(Op::Sound, "se_key1"), S(Op::Message, "me_d000045"), S(Op::SetDoneFlag), S(Op::Linked1Alpha1),
                 S(Op::Linked2Alpha1)}),  // the key turned in its hole, and the dancer starts to turn
       Mismatch::Silent},
      {"ke021", P::None, {}, {},
       {S(Op::Sound, "se_polish"), S(Op::Message, "me_d000046"), S(Op::SetDoneFlag), S(Op::Refresh)},
       Mismatch::Silent},
      // The stool is taken on the spot under the shelf and on the shelf; either, tapped without it, says what
      // it wants.
      {"ke022", P::Sprite, "object081", "item025",
       Consumed({S(Op::Sound, "se_putstep"), S(Op::Message, "me_d000047"), S(Op::SetDoneFlag), S(Op::Refresh)}),
       Mismatch::Description, {}, {}, false, {}, "object080"},
      LockEvent("ke023", "item027", "me_d000048"),
      {"ke024", P::Image, "object076", "item028",
       Consumed({S(Op::Sound, "se_hook"), S(Op::Message, "me_d000049"), S(Op::SetDoneFlag), S(Op::StateKeyTouched),
                 Later(0.5f, Op::FadeOutTouched), S(Op::Refresh)})},
      Part("ke025A", P::Image, "object085", "item026", "se_screw", "me_d000050", Op::HideTouched, ke025, "ke025",
           S(Op::RemoveNamedItem, "item026"), {S(Op::Refresh)}),  // the bathroom view loses the screw at once
      Part("ke025B", P::Image, "object085", "item026", "se_screw", "me_d000050", Op::HideTouched, ke025, "ke025",
           S(Op::RemoveNamedItem, "item026"), {S(Op::Refresh)}),  // the bathroom view loses the screw at once
      {"ke026", P::None, {}, {},
       {S(Op::Sound, "se_switch1"), S(Op::Message, "me_d000051"), S(Op::SetDoneFlag), S(Op::ClearFlag, "ke026S"),
        S(Op::Linked1Alpha1)},  // the lever down
       Mismatch::Silent},
      {"ke026S", P::None, {}, {},
       {S(Op::Sound, "se_switch1"), S(Op::Message, "me_d000052"), S(Op::SetDoneFlag), S(Op::ClearFlag, "ke026"),
        S(Op::Linked1Alpha0)},  // the lever up again
       Mismatch::Silent},
      {"ke028", P::Image, "object099", "item034",
       Consumed({S(Op::Sound, "se_putstep"), S(Op::Message, "me_d000053"), S(Op::SetDoneFlag), S(Op::TouchedAlpha1),
                 When(ke028and029, 0.5f, Op::FadeOutTouched), When(ke028and029, 0.5f, Op::Linked1Alpha1),
                 When(ke028and029, 0.5f, Op::Refresh)}),
       Mismatch::Silent},
      {"ke029", P::Image, "object100", "item038",
       Consumed({S(Op::Sound, "se_liquid"), S(Op::Message, "me_d000054"), S(Op::SetDoneFlag), S(Op::FadeInTouched),
                 When(ke028and029, 1.5f, Op::Linked1Alpha1), When(ke028and029, 1.5f, Op::FadeOutLinked2),
                 When(ke028and029, 1.5f, Op::Refresh)}),
       Mismatch::Silent},
      {"ke030", P::Image, "object095", "item036",
       Consumed({S(Op::Sound, "se_key1"), S(Op::Message, "me_d000055"), S(Op::SetDoneFlag),
                 S(Op::ClearFlag, "ke030S"), S(Op::TouchedAlpha1)}),
       Mismatch::Silent},
      // Overlays: their flags are read but never set, so they can be shown again and again.
      {"ke031A", P::Image, "object117", {}, {S(Op::Sound, "se_bt_menu"), S(Op::TouchedAlpha1)}, Mismatch::Silent},
      {"ke031B", P::Image, "object096", {}, {S(Op::Sound, "se_bt_menu"), S(Op::TouchedAlpha1)}, Mismatch::Silent},
      DoorEvent("ke033", "object104", "item040", "me_d000056", "spare036"),
      DoorEvent("ke034", "object107", "item041", "me_d000057", "spare039"),
      LockEvent("ke035", "item043", "me_d000058"),
      {"ke036", P::Image, "object118", {}, {S(Op::Sound, "se_bt_menu"), S(Op::TouchedAlpha1)}, Mismatch::Silent},
      LockEvent("ke038", "item049", "me_d000059"),
      {"ke039", P::Image, "object124", "item053",
       Consumed({S(Op::Sound, "se_spray"), S(Op::Message, "me_d000060"), S(Op::SetDoneFlag), S(Op::StateKeyTouched),
                 Later(1.3f, Op::FadeOutTouched)})},
      // The glass goes and the cushion laid over it shows in its place, in the close-up at once.
      {"ke040", P::Image, "object128", "item046",
       Consumed({S(Op::Sound, "se_cushion"), S(Op::Message, "me_d000061"), S(Op::SetDoneFlag),
                 S(Op::StateKeyLinked1), S(Op::Linked1Alpha0), S(Op::Linked2Alpha1), S(Op::Refresh)})},
      {"ke041", P::Image, "object119", "item050",
       Consumed({S(Op::Sound, "se_barcode"), S(Op::Message, "me_d000062"), S(Op::SetDoneFlag), S(Op::StateKeyTouched),
                 S(Op::FadeOutTouched)})},
      // Run by the gimmick021 unlock (which has already taken item052), not from a touch.
      {"ke041S", P::Image, "object116", {},
       {S(Op::SetFlag, "spare053"), S(Op::SetDoneFlag), S(Op::StateKeyTouched), S(Op::FadeOutTouched),
        S(Op::AutoCloseView, "spare053")},
       Mismatch::Silent},
  };
  return rows;
}

}  // namespace

std::span<const KeyEventRow> KeyEventCatalogue() {
  // A function-local static is initialised once, on the first call, even if several threads arrive
  // together. The vector is const and never rebuilt, so spans and row pointers handed out stay
  // valid until the program's statics are destroyed.
  static const std::vector<KeyEventRow> rows = BuildCatalogue();
  return rows;
}

// Matches the whole id exactly, so "ke004" and "ke004S" are different rows. Group flags such as
// "ke005" are not row ids and give nullptr, which callers must be ready for.
const KeyEventRow* FindKeyEventRow(std::string_view id) {
  // Iterates by reference because the address of the element is returned; with a copy the pointer
  // would dangle. If an id appeared twice, the earlier row would win.
  for (const KeyEventRow& row : KeyEventCatalogue())
    if (row.id == id) return &row;
  return nullptr;
}

}  // namespace velmora
