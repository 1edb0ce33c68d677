/*
 * Builds the ad objects in code: the services, the break window, two full-screen cards and a
 * diagnostics panel. EnsureServices belongs before Build, because HouseAdCards registers with the
 * MediationAd instance when its object is switched on at the end of Build. The builders create and
 * place elements through UiKit and store them in the references of a component, which then runs
 * them. Build hands its two components back to the caller.
 */
#include "game/ad/AdPrefabs.h"

#include "engine/ads/MediationAd.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ad/AdBreakScreen.h"
#include "game/ad/AdController.h"
#include "game/ad/HouseAdCards.h"
#include "game/ad/MediationAdTest.h"
#include "game/scenes/UiKit.h"
#include "game/utils/MainThreadDispatcher.h"

namespace Mossgrove::Ad {

using namespace engine;
using Scenes::UiKit;

void AdPrefabs::EnsureServices() {
    // Tested apart from the controller, since one may exist without the other.
    if (!Utils::MainThreadDispatcher::Instance())
        GameObject::Create("Main Thread Dispatcher")->AddComponent<Utils::MainThreadDispatcher>();
    if (AdController::Instance()) return;
    GameObject* go = GameObject::Create("Ads");
    // The network and the controller are made as a pair: AdController::Start fetches the network
    // through MediationAd::Instance(), and the single check above stands for both.
    go->AddComponent<MediationAd>();
    go->AddComponent<AdController>();
}

namespace {

AdBreakScreen* BuildBreak(Transform* canvas) {
    GameObject* window = UiKit::Window(canvas, "Ad Break", {560.f, 220.f}, "");
    Transform* panel = UiKit::PanelOf(window);
    Text* warning = UiKit::Localized(panel, "Warning", "showAdWarningText", 30, {500.f, 60.f});
    // Offsets run from the panel's centre: the warning, 60 high at +40, spans 10 to 70, and the
    // countdown, 80 high at -40, spans -80 to 0, so 10 units stay free between them.
    UiKit::Place(warning->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 40.f}, {500.f, 60.f});
    Text* countdown = UiKit::Label(panel, "Countdown", "...", 64, {300.f, 80.f});
    countdown->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(countdown->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -40.f}, {300.f, 80.f});
    window->SetActive(false);

    // The screen needs an object of its own. StartingAd hides the window while running_ is still
    // true, so on the window itself OnDisable would stop the coroutine before showAd is called.
    auto* screen = GameObject::Create("Ad Break Screen")->AddComponent<AdBreakScreen>();
    screen->window.Reset(window);
    screen->showAdWarningText.Reset(warning);
    screen->countdownText.Reset(countdown);
    return screen;
}

}  // namespace

AdPrefabs::Parts AdPrefabs::Build() {
    Parts parts;
    GameObject* canvas = UiKit::Canvas("Ad Canvas", AD_ORDER);
    parts.adBreak = BuildBreak(canvas->transform());

    // The cards cover the whole screen: an ad is the only thing on it while it lasts.
    GameObject* cardsGo = GameObject::Create("House Ads");
    // HouseAdCards::Awake binds the close and skip buttons through its references, so the object
    // stays inactive until they are all set.
    cardsGo->SetActive(false);
    auto* cards = cardsGo->AddComponent<HouseAdCards>();

    GameObject* inter = UiKit::Element("House Interstitial", canvas->transform(), {100.f, 100.f});
    RectTransform::Ensure(inter)->Stretch();
    UiKit::Fill(inter->transform(), "Backdrop", Color(0.06f, 0.13f, 0.09f, 0.97f));
    Text* title = UiKit::Localized(inter->transform(), "Title", "adTitle", 46, {1000.f, 70.f},
                                   TextAnchor::MiddleCenter, UiKit::kGold);
    title->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(title->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 170.f}, {1000.f, 70.f});
    // Starts empty because ShowInterstitialCard writes a different tip each time.
    Text* tip = UiKit::Label(inter->transform(), "Tip", "", 34, {940.f, 220.f});
    UiKit::Place(tip->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 10.f}, {940.f, 220.f});
    // No text key here: Refresh writes the label, first the seconds left and then the close text.
    Button* close = UiKit::Button(inter->transform(), "Close Button", "", {300.f, 68.f});
    UiKit::Place(close->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -190.f}, {300.f, 68.f});
    cards->interstitialCard.Reset(inter);
    cards->tipText.Reset(tip);
    cards->closeButton.Reset(close);
    cards->closeLabel.Reset(close->GetComponentInChildren<Text>(true));

    GameObject* video = UiKit::Element("House Rewarded Video", canvas->transform(), {100.f, 100.f});
    RectTransform::Ensure(video)->Stretch();
    UiKit::Fill(video->transform(), "Backdrop", Color(0.05f, 0.07f, 0.12f, 0.97f));
    Text* vTitle = UiKit::Localized(video->transform(), "Title", "adVideoTitle", 46, {1000.f, 70.f},
                                    TextAnchor::MiddleCenter, UiKit::kGold);
    vTitle->fontStyle = Text::FontStyle::Bold;
    UiKit::Place(vTitle->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 150.f}, {1000.f, 70.f});
    Text* count = UiKit::Label(video->transform(), "Countdown", "", 40, {800.f, 70.f});
    UiKit::Place(count->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 40.f}, {800.f, 70.f});
    Image* bar = UiKit::Bar(video->transform(), "Progress", {700.f, 28.f}, UiKit::kGold);
    // Bar returns the image whose fillAmount shows the progress; the position and the size go to
    // its parent, so the bar moves as a whole.
    UiKit::Place(bar->transform()->parent()->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -30.f},
                 {700.f, 28.f});
    bar->fillAmount = 0.f;
    Button* skip =
        UiKit::Button(video->transform(), "Skip Button", "adSkip", {240.f, 60.f}, UiKit::kButtonQuiet);
    UiKit::Place(skip->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -150.f}, {240.f, 60.f});
    cards->rewardedCard.Reset(video);
    cards->countdownText.Reset(count);
    cards->progressBar.Reset(bar);
    cards->skipButton.Reset(skip);

    // Switching the object on lets Awake bind the buttons and hide both cards, and OnEnable
    // register this component as the network's presenter. Any reference set after this line would
    // miss that binding.
    cardsGo->SetActive(true);
    parts.cards = cards;
    return parts;
}

GameObject* AdPrefabs::BuildDiagnostics(Transform* canvas, Button* opener) {
    GameObject* window = UiKit::Window(canvas, "Ad Diagnostics", {560.f, 400.f}, "");
    Transform* panel = UiKit::PanelOf(window);
    // Makes one row of the panel, placed by the distance of its centre from the top edge. The rows
    // sit at -60, -135 and -210, a step of 75 for a height of 60, which leaves gaps of 15.
    auto button = [&](const char* name, const char* label, float y) {
        Button* b = UiKit::Button(panel, name, "", {460.f, 60.f}, UiKit::kButtonQuiet, 22);
        // The caption is plain text set directly, without a localization key.
        b->GetComponentInChildren<Text>(true)->text = label;
        UiKit::Place(b->gameObject(), {0.5f, 1.f}, {0.5f, 0.5f}, {0.f, y}, {460.f, 60.f});
        return b;
    };
    auto* test = window->AddComponent<MediationAdTest>();
    test->testScreenButton.Reset(button("Test Screen", "Test screen", -60.f));
    test->interstitialButton.Reset(button("Interstitial", "Interstitial", -135.f));
    test->incentivizedButton.Reset(button("Incentivized", "Rewarded video", -210.f));
    Button* close = UiKit::Button(panel, "Close Button", "close", {200.f, 56.f});
    UiKit::Place(close->gameObject(), {0.5f, 0.f}, {0.5f, 0.f}, {0.f, 24.f}, {200.f, 56.f});
    // The listeners hold a Ref and not a raw pointer, because the opener may outlive the window; a
    // click after that finds null and does nothing.
    Ref<GameObject> w(window);
    close->onClick.AddListener([w] {
        if (GameObject* g = w.get()) g->SetActive(false);
    });
    // Without an opener the panel is still built, and the caller has to show it through the
    // returned object.
    if (opener)
        opener->onClick.AddListener([w] {
            if (GameObject* g = w.get()) g->SetActive(true);
        });
    window->SetActive(false);
    return window;
}

}  // namespace Mossgrove::Ad
