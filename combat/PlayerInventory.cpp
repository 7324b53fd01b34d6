/*
 * Keeps three records of the carried enemies in step: the list, the panel's buttons and the hand.
 * Adding an enemy hides it and gives it a button whose click selects it; selecting shows it at the
 * hand point or puts it away. Removing drops the list entry, the button and the hand reference,
 * but leaves the enemy itself alone, so a base slot can keep it.
 */
#include "combat/PlayerInventory.h"

#include <algorithm>

#include "combat/SlotUI.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "interface/TutorialManager.h"
#include "interface/UIManager.h"

engine::Handle<PlayerInventory> PlayerInventory::Instance;

// --- lifecycle

void PlayerInventory::OnCreate() { Instance = this; }

void PlayerInventory::OnStart() { animator = object().GetComponent<engine::Animator>(); }

// --- operations

void PlayerInventory::AddToInventory(CapturedEnemy* captured) {
    if (!captured) return;
    capturedList.emplace_back(captured);
    captured->object().SetActive(false);

    // By now the enemy is listed and hidden, so a missing panel or template costs only its button.
    if (!slotButtonPrefab || !inventoryPanel) {
        engine::Log::Error("PlayerInventory: the captured-enemy panel or its button template is not set");
        return;
    }
    engine::Object* button = engine::Instantiate(*slotButtonPrefab, inventoryPanel.get(), false);
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->sprite = captured->icon;
    auto* slot = button->GetComponent<SlotUI>();
    // RemoveFromInventory finds the button through this link, so one is added when the template
    // has none.
    if (!slot) slot = button->AddComponent<SlotUI>();
    slot->linkedEnemy = captured;
    if (auto* click = button->GetComponent<engine::Button>()) {
        engine::Handle<PlayerInventory> self(this);
        engine::Handle<CapturedEnemy> enemy(captured);
        click->onClick.AddListener([self, enemy] { self->SelectEnemy(enemy.get()); });
    }
}

void PlayerInventory::SelectEnemy(CapturedEnemy* captured) {
    // A button left behind by an enemy added twice may outlive it: a sold
    // enemy is gone and a placed one stays on its slot.
    if (!captured) {
        engine::Log::Warning("PlayerInventory: the enemy of this button is gone");
        return;
    }
    // Without this check, a leftover button would pull a placed enemy off its slot and into the
    // hand.
    if (captured->IsAtBase()) return;

    if (currentInHand.get() == captured) {
        captured->object().SetActive(false);
        currentInHand.Reset();
        SetHolding(false);
        return;
    }
    // Only one enemy is shown in hand; the previous one is hidden but stays in the list with its
    // button.
    if (CapturedEnemy* held = currentInHand.get()) held->object().SetActive(false);
    currentInHand = captured;
    captured->object().SetActive(true);
    if (handPoint) {
        captured->transform().SetParent(handPoint.get(), true);
        // Parenting alone does not bring the enemy to the hand; a zero local position puts it
        // exactly on the hand point.
        captured->transform().SetLocalPosition(engine::Vector3::zero());
    }
    SetHolding(true);

    if (TutorialManager::IsRunning()) {
        TutorialManager::Report(TutorialManager::TutorialActionType::SelectZorblin);
        if (UIManager* ui = UIManager::Instance.get())
            if (engine::Object* panel = ui->inventoryPanel.get()) panel->SetActive(false);
    }
}

void PlayerInventory::RemoveFromInventory(CapturedEnemy* captured) {
    if (!captured) return;
    auto it = std::find_if(capturedList.begin(), capturedList.end(),
                           [&](const engine::Handle<CapturedEnemy>& e) { return e.get() == captured; });
    // One list entry and one button go per call, so an enemy added twice keeps its second pair.
    if (it != capturedList.end()) capturedList.erase(it);

    if (inventoryPanel) {
        for (SlotUI* slot : inventoryPanel->object().GetComponentsInChildren<SlotUI>(true)) {
            if (slot->linkedEnemy.get() == captured) {
                engine::Object::Destroy(&slot->object());
                break;
            }
        }
    }
    // The holding pose is not touched here; the caller ends it with SetHolding.
    if (currentInHand.get() == captured) currentInHand.Reset();
}

void PlayerInventory::SetHolding(bool holding) {
    if (engine::Animator* a = animator.get()) a->SetBool("isHolding", holding);
}
