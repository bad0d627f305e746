/*
 * Loads the eight tables one after another and combines their results into one success flag.
 */
#include "data/game_tables.h"

#include "data/gimmick_items.h"
#include "data/hint_items.h"
#include "data/key_items.h"
#include "data/message_items.h"
#include "data/object_items.h"
#include "data/room_items.h"
#include "data/spare_items.h"
#include "data/story_items.h"

namespace velmora {

bool GameTables::InitProcess(std::string_view titleId) {
  bool allLoaded = StoryItems::InitProcess(titleId);
  // The call stands left of && so that it runs even when allLoaded is already false; with the
  // operands swapped, one missing table would stop the later ones from loading.
  allLoaded = KeyItems::InitProcess(titleId) && allLoaded;
  allLoaded = RoomItems::InitProcess(titleId) && allLoaded;
  allLoaded = SpareItems::InitProcess(titleId) && allLoaded;
  allLoaded = GimmickItems::InitProcess(titleId) && allLoaded;
  allLoaded = ObjectItems::InitProcess(titleId) && allLoaded;
  allLoaded = HintItems::InitProcess(titleId) && allLoaded;
  allLoaded = MessageItems::InitProcess(titleId) && allLoaded;
  return allLoaded;
}

}  // namespace velmora
