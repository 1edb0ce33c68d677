// A button's click listeners: the ones wired when the scene was built stay, code's come and go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITest.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"

using namespace engine;

namespace {

// A component with a bindable method, so a test can tell whose copy was called by reading hits.
class Counter : public Behaviour {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

using ButtonListeners = uitest::UITest;

TEST_F(ButtonListeners, RemovingRunTimeListenersKeepsTheEditorWiring) {
    auto* button = ImageAt("shop", 10, 10, 100, 50)->gameObject()->AddComponent<Button>();
    auto* counter = button->gameObject()->AddComponent<Counter>();
    std::vector<std::string> order;
    // Bound to an object and a method, unlike the lambda below; both kinds count as persistent.
    button->onClick.AddPersistentListener(counter, &Counter::Hit);
    button->onClick.AddPersistentListener([&] { order.push_back("editor"); });
    button->onClick.AddListener([&] { order.push_back("code 1"); });
    auto token = button->onClick.AddListener([&] { order.push_back("code 2"); });

    EventSystem::Click({50, 30});
    EXPECT_EQ(order, (std::vector<std::string>{"editor", "code 1", "code 2"}));  // editor wiring first
    EXPECT_EQ(counter->hits, 1);

    button->onClick.RemoveListener(token);
    order.clear();
    // Invoke runs the listeners directly, without a pointer event, and still adds a hit.
    button->onClick.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"editor", "code 1"}));

    button->onClick.RemoveAllListeners();
    order.clear();
    EventSystem::Click({50, 30});
    EXPECT_EQ(order, (std::vector<std::string>{"editor"}));
    // Click, Invoke, Click: the Counter's wiring survived both removals, giving 3.
    EXPECT_EQ(counter->hits, 3);
    EXPECT_EQ(button->onClick.GetPersistentEventCount(), 2);
    EXPECT_EQ(button->onClick.GetRuntimeEventCount(), 0);

    // A listener that adds another during the click does not run the new one in that click.
    button->onClick.AddListener([&] { button->onClick.AddListener([&] { order.push_back("late"); }); });
    order.clear();
    button->onClick.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"editor"}));
    // The first Invoke added one "late" listener, which runs now; this call adds another for the
    // next one.
    button->onClick.Invoke();
    EXPECT_EQ(order, (std::vector<std::string>{"editor", "editor", "late"}));
}

TEST_F(ButtonListeners, AnInstantiatedButtonKeepsItsWiringBoundToItsOwnCopy) {
    GameObject* templ;
    Counter* templCounter;
    {
        // The scope covers only the building of the template and closes before Instantiate makes
        // the copy.
        PrefabScope prefabs;
        templ = GameObject::Create("Row");
        templ->AddComponent<RectTransform>()->SetSizeDelta({100, 40});
        templ->AddComponent<Image>();
        templCounter = templ->AddComponent<Counter>();
        auto* b = templ->AddComponent<Button>();
        b->onClick.AddPersistentListener(templCounter, &Counter::Hit);
        // Fails the test if it is copied along, since only the copy's button is invoked below.
        b->onClick.AddListener([] { FAIL() << "run-time listeners stay with the template"; });
    }
    GameObject* copy = Instantiate(templ, canvasGo->transform());
    copy->GetComponent<Button>()->onClick.Invoke();
    // The binding was made to templCounter, yet the copy's own Counter gets the call: 1 there, 0
    // on the template.
    EXPECT_EQ(copy->GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(templCounter->hits, 0);

    // A listener bound to a destroyed object is skipped, not called.
    Destroy(copy->GetComponent<Counter>());
    // Destroy is followed by a frame so the Counter is gone before the button is invoked again.
    Step();
    copy->GetComponent<Button>()->onClick.Invoke();
}

}  // namespace
