#pragma once
// Template names of the hint dialog, menu, story viewer and item bar components (fields in
// docs/CONTRACTS.md, section "Dialogs").

namespace velmora {

// Registers SelectHintController, SelectHintButton, MenuController, StoryController, TextController,
// PageScrollRect and ListItemButton. Safe to call again.
void RegisterDialogComponents();

}  // namespace velmora
