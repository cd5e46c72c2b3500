/*
 * Fills and empties the entry grid of the test lists and turns an entry's object name back into a
 * number. AddEntry clones the model, names and shows the clone, and attaches a click listener that
 * passes the clone itself to the caller's function. No id is stored beside the name, so a caller
 * that wants EntryId to work must name its entries with plain decimal int32 numbers.
 */
#include "game/devtools/UiTestViewBind.h"

#include <charconv>
#include <string>
#include <utility>

#include "engine/script/Hotfix.h"
#include "game/boot/ResourcesDatabase.h"
#include "game/kernel/Dbg.h"
#include "game/ui/framework/XUI_Button.h"
#include "game/ui/framework/XUI_Manager.h"

ENGINE_REGISTER_COMPONENT(UiTestItemBind) { r.Field("Text", &UiTestItemBind::Text); }

ENGINE_REGISTER_COMPONENT(UiTestViewBind) {
    r.Field("Grid", &UiTestViewBind::Grid);
    r.Field("SourceBtn", &UiTestViewBind::SourceBtn);
    r.Field("Close", &UiTestViewBind::Close);
}

void UiTestViewBind::ClearEntries() {
    HOTFIX(UiTestViewBind, ClearEntries);
    if (engine::Transform* grid = Grid.Get()) XUI_Manager::RemoveAllChild(grid);
}

engine::GameObject* UiTestViewBind::AddEntry(std::string_view label, std::string_view name,
                                             std::function<void(engine::GameObject*)> onClick) {
    HOTFIX(UiTestViewBind, AddEntry, label, name, onClick);
    engine::GameObject* model = SourceBtn.Get();
    engine::GameObject* entry = model ? ResourcesDatabase::Instantiate(model) : nullptr;
    if (!entry) {
        Dbg::LogError("UiTestViewBind: the template has no entry model");
        return nullptr;
    }
    if (engine::Transform* grid = Grid.Get()) entry->GetTransform()->SetParent(grid, false);
    entry->SetName(name);
    // The model is kept inactive, so its copy has to be switched on here to be seen.
    entry->SetActive(true);
    if (UiTestItemBind* item = entry->GetComponent<UiTestItemBind>())
        if (engine::Text* text = item->Text.Get()) text->SetText(label);
    if (XUI_Button* button = entry->GetComponent<XUI_Button>()) {
        // The listener holds a Ref instead of the raw pointer, so a click that arrives after the
        // entry was destroyed finds null and does nothing.
        engine::Ref<engine::GameObject> self(entry);
        button->onClick.AddListener([self, onClick = std::move(onClick)] {
            if (engine::GameObject* e = self.Get(); e && onClick) onClick(e);
        });
    }
    return entry;
}

std::optional<int32_t> UiTestViewBind::EntryId(const engine::GameObject* entry) {
    HOTFIX_STATIC(UiTestViewBind, EntryId, entry);
    const std::string name = entry ? entry->Name() : std::string();
    int32_t id = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), id);
    // from_chars stops at the first character that is no digit: "12a" yields 12 with end before
    // the "a", which the last test rejects. A value beyond int32 sets error, and "-5" passes while
    // "+5" does not.
    if (name.empty() || error != std::errc() || end != name.data() + name.size()) {
        Dbg::LogError("UiTestViewBind: the entry name is no id: " + name);
        return std::nullopt;
    }
    return id;
}
