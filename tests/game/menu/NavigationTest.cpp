// Panels that open each other and a history that back buttons walk down again.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/menu/BackButtonNavigationElement.h"
#include "game/menu/NavigationController.h"

using namespace engine;
using Mossgrove::Menu::BackButtonNavigationElement;
using Mossgrove::Menu::NavigationController;
using Mossgrove::Menu::NavigationElement;

namespace {

class NavigationTest : public enginetest::EngineTest {
protected:
    // Makes a panel and, on a separate object, the element that controls it. The holder stays
    // inactive until Wake, so a test can fill in buttons and companions before the element starts.
    template <class E = NavigationElement>
    E* Panel(const char* name, bool closeAll = true) {
        auto* holder = GameObject::Create(std::string(name) + " Element");
        holder->SetActive(false);
        auto* e = holder->AddComponent<E>();
        e->element.Reset(GameObject::Create(name));
        e->closeAllOtherWindows = closeAll;
        return e;
    }
    static Button* MakeButton(const char* name) { return GameObject::Create(name)->AddComponent<Button>(); }
    // Switches on the holder, not the panel; whether the panel shows is up to the navigation.
    static void Wake(NavigationElement* e) { e->gameObject()->SetActive(true); }
    static bool Shown(NavigationElement* e) { return e->element->activeSelf(); }
    void StartWith(NavigationElement* start) {
        auto* go = GameObject::Create("Navigation");
        go->SetActive(false);
        // The start element is set while the object is inactive, because the controller needs it
        // once it wakes.
        go->AddComponent<NavigationController>()->startElement.Reset(start);
        go->SetActive(true);
    }
};

TEST_F(NavigationTest, ThreeDeepThenBackBackShowsTheMiddleThenTheFirst) {
    auto* a = Panel("A");
    auto* b = Panel<BackButtonNavigationElement>("B");
    auto* c = Panel<BackButtonNavigationElement>("C");
    Button* toB = MakeButton("To B");
    Button* toC = MakeButton("To C");
    Button* back = MakeButton("Back");  // one back button shared by both panels
    b->openButtons.emplace_back(toB);
    c->openButtons.emplace_back(toC);
    b->backButton.Reset(back);
    c->backButton.Reset(back);
    int bOpened = 0;
    // Subscribed before the start so that both openings of B count: one through its button, one
    // through going back.
    b->ElementOpened.Add([&] { ++bOpened; });
    for (NavigationElement* e : {static_cast<NavigationElement*>(a), static_cast<NavigationElement*>(b),
                                 static_cast<NavigationElement*>(c)})
        Wake(e);
    StartWith(a);
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    ASSERT_EQ(NavigationController::elementCallStack.size(), 1u);

    toB->onClick.Invoke();
    // The history now reads A, B, C, although just C is shown.
    toC->onClick.Invoke();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(c));
    EXPECT_EQ(NavigationController::elementCallStack.size(), 3u);

    // Both panels are tied to this button, yet one click must go back a single step. If B answered
    // it as well, A would be showing already.
    back->onClick.Invoke();
    EXPECT_TRUE(Shown(b));
    EXPECT_FALSE(Shown(c));
    EXPECT_EQ(bOpened, 2);
    EXPECT_EQ(NavigationController::Current(), b);
    EXPECT_EQ(NavigationController::elementCallStack.size(), 2u);  // not pushed a second time

    back->onClick.Invoke();
    EXPECT_TRUE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(NavigationController::Current(), a);
    EXPECT_EQ(NavigationController::elementCallStack.size(), 1u);
}

TEST_F(NavigationTest, ClosingAllHidesCompanionsAndOnlyShownPanelsReportClosing) {
    auto* a = Panel("A");
    auto* badge = Panel("Badge", false);
    auto* b = Panel("B");
    auto* hidden = Panel("Hidden", false);
    a->otherNavigationElementsToOpen.emplace_back(badge);
    for (NavigationElement* e : {a, badge, b, hidden}) Wake(e);
    // Hidden is switched off before the start, so closing all others finds nothing to close there
    // and its event must stay silent.
    hidden->element->SetActive(false);
    StartWith(a);
    EXPECT_TRUE(Shown(badge));
    int badgeClosed = 0, hiddenClosed = 0;
    // Subscribed after the start, so a closing during A's own opening is not counted.
    badge->ElementClosed.Add([&] { ++badgeClosed; });
    hidden->ElementClosed.Add([&] { ++hiddenClosed; });
    EXPECT_EQ(NavigationController::elementCallStack.size(),
              1u);  // a companion that keeps others open stays out

    // B names neither A nor the badge; its closeAllOtherWindows is what hides them both.
    b->Open();
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(badge));
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(badgeClosed, 1);
    EXPECT_EQ(hiddenClosed, 0);
    hidden->Close();
    EXPECT_EQ(hiddenClosed, 0);
}

TEST_F(NavigationTest, BackFromTheStartOrAfterTheSceneEndsStaysPut) {
    auto* a = Panel<BackButtonNavigationElement>("A");
    Wake(a);
    StartWith(a);
    // The history holds one entry, so there is nothing to return to and that entry must not be
    // popped.
    a->Back();
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(NavigationController::elementCallStack.size(), 1u);
    Destroy(FindObjectOfType<NavigationController>()->gameObject());
    // Destroying is put off, so the flush carries it out before the check. The history is static
    // and would otherwise pass its pointers on to the next scene.
    engine_.FlushPendingDestroys();
    EXPECT_TRUE(NavigationController::elementCallStack.empty());
    a->Open();  // no controller: still opens its own panel
    EXPECT_TRUE(Shown(a));
}

}  // namespace
