#include "interface/InventoryUI.h"

// The panel has no rows yet; a rebuild is only counted.
void InventoryUI::RefreshUI() { ++refreshCount; }
