/*
 * Builds the window that lists save backups, with a yes-or-no question on top, and hands its
 * widgets to a RestoreBackupList component on the same window. This code only lays things out and
 * wires opening and going back; the restore, yes and no buttons get no click handler here and are
 * passed to the list. The opener and Back share one function that swaps the window with the
 * covered object, so showing one hides the other.
 */
#include "game/scenes/RestoreBackupWindow.h"

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/save/SaveBackups.h"
#include "game/menu/settings/RestoreBackupList.h"
#include "game/scenes/UiKit.h"

namespace Mossgrove::Scenes {

using namespace engine;

namespace {
constexpr Vector2 kPanel{800.f, 600.f};
constexpr float kRowTop = -140.f;
constexpr float kRowStep = 64.f;
const Color kWarning{1.f, 0.62f, 0.5f, 1.f};
}  // namespace

RestoreBackupWindow::Parts RestoreBackupWindow::Build(Transform* canvas, Button* opener,
                                                      GameObject* covered) {
    Parts p;
    p.window = UiKit::Window(canvas, "Restore Backup Window", kPanel, "backup.title");
    Transform* panel = UiKit::PanelOf(p.window);
    auto* list = p.window->AddComponent<Menu::Settings::RestoreBackupList>();
    for (int i = 0; i < Data::Save::SaveBackups::KEEP; ++i) {
        // Each row is 56 high and steps 64 down, leaving a gap of 8: the centres lie at -140,
        // -204, -268 and so on. The panel has a fixed height, so a larger KEEP brings the rows
        // closer to the message and the Back button.
        const float y = kRowTop - kRowStep * static_cast<float>(i);
        GameObject* row = UiKit::Element("Backup " + std::to_string(i + 1), panel, {kPanel.x - 60.f, 56.f});
        UiKit::Place(row, {0.5f, 1.f}, {0.5f, 0.5f}, {0.f, y}, {kPanel.x - 60.f, 56.f});
        UiKit::Image(row->transform(), "Backdrop", {kPanel.x - 60.f, 56.f}, {1.f, 1.f, 1.f, 0.06f}, 10.f);
        Text* label = UiKit::Label(row->transform(), "Label", "", 24, {540.f, 56.f}, TextAnchor::MiddleLeft);
        UiKit::Place(label->gameObject(), {0.f, 0.5f}, {0.f, 0.5f}, {20.f, 0.f}, {540.f, 56.f});
        Button* restore = UiKit::Button(row->transform(), "Restore Button", "backup.restore", {170.f, 46.f},
                                        UiKit::kButton, 22);
        UiKit::Place(restore->gameObject(), {1.f, 0.5f}, {1.f, 0.5f}, {-8.f, 0.f}, {170.f, 46.f});
        // Appended from the top down, so rows[0] is the object named "Backup 1".
        list->rows.push_back({Ref<GameObject>(row), Ref<Text>(label), Ref<Button>(restore)});
    }
    Text* none = UiKit::Localized(panel, "None", "backup.none", 24, {kPanel.x - 80.f, 120.f});
    UiKit::Place(none->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 20.f}, {kPanel.x - 80.f, 120.f});
    list->none.Reset(none);
    Text* message =
        UiKit::Label(panel, "Message", "", 20, {kPanel.x - 80.f, 40.f}, TextAnchor::MiddleCenter, kWarning);
    UiKit::Place(message->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 104.f}, {kPanel.x - 80.f, 40.f});
    list->message.Reset(message);
    p.back = UiKit::Button(panel, "Back Button", "backup.back", {240.f, 64.f}, UiKit::kButtonQuiet);
    UiKit::Place(p.back->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 30.f}, {240.f, 64.f});

    // The question covers the list, so nothing else can be pressed while it is asked.
    GameObject* confirm = UiKit::Element("Confirm", panel, kPanel);
    UiKit::Place(confirm, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, kPanel);
    UiKit::Fill(confirm->transform(), "Dim", {0.f, 0.f, 0.f, 0.6f});
    const Vector2 box{640.f, 280.f};
    Image* card = UiKit::Image(confirm->transform(), "Card", box, {0.12f, 0.17f, 0.14f, 1.f}, 16.f);
    UiKit::Place(card->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}, box);
    Text* question = UiKit::Label(card->transform(), "Question", "", 24, {box.x - 60.f, 150.f});
    UiKit::Place(question->gameObject(), {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -24.f}, {box.x - 60.f, 150.f});
    Button* yes = UiKit::Button(card->transform(), "Yes Button", "backup.restore", {220.f, 60.f});
    // At 220 wide, centres 130 either side of the middle leave 40 between the two buttons.
    UiKit::Place(yes->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {-130.f, 28.f}, {220.f, 60.f});
    Button* no =
        UiKit::Button(card->transform(), "No Button", "backup.cancel", {220.f, 60.f}, UiKit::kButtonQuiet);
    UiKit::Place(no->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {130.f, 28.f}, {220.f, 60.f});
    list->confirm.Reset(confirm);
    list->question.Reset(question);
    list->yes.Reset(yes);
    list->no.Reset(no);
    confirm->SetActive(false);

    // The buttons keep this function, so it holds Refs and checks them on each press instead of
    // keeping raw pointers. A null covered object just means that only the window is toggled.
    auto show = [window = Ref<GameObject>(p.window), under = Ref<GameObject>(covered)](bool open) {
        if (GameObject* w = window.get()) w->SetActive(open);
        if (GameObject* u = under.get()) u->SetActive(!open);
    };
    // Without an opener, the caller has to show the window and hide what lies beneath it.
    if (opener) opener->onClick.AddListener([show] { show(true); });
    p.back->onClick.AddListener([show] { show(false); });
    p.window->SetActive(false);
    return p;
}

}  // namespace Mossgrove::Scenes
