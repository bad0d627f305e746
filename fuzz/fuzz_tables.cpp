// The text table parsers. The first byte picks the table; the rest is the table text. Each loader
// must report as many records as its list holds, and the story pages must build from whatever loaded.

#include <algorithm>

#include "data/gimmick_items.h"
#include "data/hint_items.h"
#include "data/key_items.h"
#include "data/message_items.h"
#include "data/object_items.h"
#include "data/room_items.h"
#include "data/spare_items.h"
#include "data/story_items.h"
#include "data/table_parser.h"
#include "fuzz_support.h"

using namespace velmora;

namespace {

template <typename List>
void CheckCount(std::size_t read, const List& list) {
  fuzz::Check(read == list.size(), "a loader reports the records its list holds");
}

void LoadStories(std::string_view text) {
  // Split the input so that the tutorial part is fuzzed too.
  const std::size_t cut = text.find('\f');
  const std::string_view stories = text.substr(0, cut);
  const std::string_view tutorial = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
  CheckCount(StoryItems::LoadStoryItemsFromText(stories, tutorial), StoryItems::storyItems);
  // A few stories are enough to reach the page builder; all of them would make the run quadratic.
  const std::size_t shown = std::min<std::size_t>(StoryItems::storyItems.size(), 3);
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string id = StoryItems::storyItems[i].storyId;
    StoryItems::GetStoryListFromId(id, true, "Japanese");
    StoryItems::GetStoryListFromId(id, false, "English");
  }
}

void ParseNumbers(std::string_view text) {
  if (auto value = ParseTableInt32(text)) {
    fuzz::Check(ParseTableInt32(std::to_string(*value)) == value, "a parsed number reads back from its digits");
  }
  std::size_t pieces = SplitTableIdList(text).size();
  fuzz::Check(pieces == 1 + static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')),
              "an id list keeps every piece");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::AsText(data + 1, size - 1);
  switch (data[0] % 10) {
    case 0: CheckCount(KeyItems::LoadKeyItemsFromText(text), KeyItems::keyItems); break;
    case 1: CheckCount(HintItems::LoadHintItemsFromText(text), HintItems::hintItems); break;
    case 2: CheckCount(MessageItems::LoadMessageItemsFromText(text), MessageItems::messageItems); break;
    case 3: CheckCount(ObjectItems::LoadObjectItemsFromText(text), ObjectItems::objectItems); break;
    case 4: CheckCount(RoomItems::LoadRoomItemsFromText(text), RoomItems::roomItems); break;
    case 5: CheckCount(SpareItems::LoadSpareItemsFromText(text), SpareItems::spareItems); break;
    case 6: CheckCount(GimmickItems::LoadGimmickItemsFromText(text), GimmickItems::gimmickItems); break;
    case 7: LoadStories(text); break;
    default: ParseNumbers(text); break;
  }
  return 0;
}
