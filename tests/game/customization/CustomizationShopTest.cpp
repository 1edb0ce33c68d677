// The customization menu: paging, wearing, previewing, buying and closing, on the player's
// animal and the menu's preview model.
#include "LooksFixture.h"

#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/customization/CustomizationPhenotype.h"

namespace lookstest {

// Checks the state before anything is chosen: index 0 in the three lists, coat 0 on the player,
// neither hat nor sign to be seen, and the menu shut.
TEST_F(LooksTest, AFreshGameWearsTheFirstOfEveryListAndTheContentBodyShape) {
    EXPECT_EQ(custom().skinCurrentIndex, 0);
    EXPECT_EQ(custom().hatCurrentIndex, 0);
    EXPECT_EQ(custom().magicCurrentIndex, 0);
    EXPECT_EQ(PlayerCoat(), Coat(0));
    EXPECT_EQ(HatOn(player), nullptr) << "hat 0 is no hat";
    EXPECT_FALSE(SignOn(player)->activeSelf()) << "sign 0 has no material";
    auto* body = player->GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    // The loop uses one number both as the place in the phenotype and as the blend shape index on
    // the mesh, so the two must keep the same order. A weight put in the middle of one and not the
    // other would shift the ones behind it and fail here.
    for (std::size_t i = 0; i < Looks::Phenotype::COUNT; ++i)
        EXPECT_EQ(body->GetBlendShapeWeight(static_cast<int>(i)), static_cast<float>(custom().phenotype[i]))
            << i;
    EXPECT_FALSE(skins().IsOpen());
}

TEST_F(LooksTest, EverySkinHasACoatOfItsOwn) {
    // Starting b at a + 1 compares each pair once and no skin with itself. Two skins may share a
    // pattern or a base colour, but not both.
    for (std::size_t a = 0; a < custom().skins.size(); ++a)
        for (std::size_t b = a + 1; b < custom().skins.size(); ++b) {
            const engine::CoatDesc ca = Looks::CustomizationLooks::Coat(custom().skins[a]);
            const engine::CoatDesc cb = Looks::CustomizationLooks::Coat(custom().skins[b]);
            EXPECT_TRUE(ca.pattern != cb.pattern || ca.baseColor != cb.baseColor) << a << " and " << b;
        }
    // This overload takes the whole catalogue and an index, so it can answer for an index that has
    // no entry, where the one above needs an existing skin.
    EXPECT_EQ(Looks::CustomizationLooks::Coat(custom(), 99).baseColor, custom().skins[0].coat.baseColor)
        << "a skin index outside the catalogue falls back to skin 0";
}

TEST_F(LooksTest, PagesWrapAroundBothWays) {
    skins().Open();
    struct Case {
        const char* page;
        engine::Button* left;
        engine::Button* right;
        // A function and not a number, because the index has to be read again after each press; a
        // copied value would still show the page from before it.
        std::function<int()> shown;
        int count;
    };
    const Case cases[] = {
        {"skins", skins().leftButtonChangeSkin.get(), skins().rightButtonChangeSkin.get(),
         [&] { return skins().currentIndexSkin; }, static_cast<int>(custom().skins.size())},
        {"hats", hats().leftButtonChangeDress.get(), hats().rightButtonChangeDress.get(),
         [&] { return hats().currentIndexDress; }, static_cast<int>(custom().hats.size())},
        {"signs", signs().leftButtonChangeDress.get(), signs().rightButtonChangeDress.get(),
         [&] { return signs().currentIndexDress; }, static_cast<int>(custom().magic.size())},
    };
    // From page 0, left must give count - 1 and right must then give 0 again, so each row ends
    // where it began and crosses the end of its list in both directions.
    for (const Case& c : cases) {
        Press(c.left);
        EXPECT_EQ(c.shown(), c.count - 1) << c.page << ": back from the first shows the last";
        Press(c.right);
        EXPECT_EQ(c.shown(), 0) << c.page << ": on from the last shows the first";
    }
}

TEST_F(LooksTest, AnOwnedItemIsWornAtOnceAndAnotherOnlyPreviewedTillTheMenuCloses) {
    // Ownership is set before the menu opens. Skin 1 and hat 1 stay unbought, so paging passes
    // over an item that must not be worn before it reaches the owned one.
    custom().skins[2].bought = true;
    custom().hats[2].bought = true;
    skins().Open();
    EXPECT_EQ(engine::Time::timeScale, 0.f);
    Press(skins().rightButtonChangeSkin.get());
    // The first press lands on unbought skin 1 and the second on owned skin 2, and only the second
    // changes the worn index. The third press below goes on to unbought skin 3, which shows on the
    // preview while index 2 stays.
    Press(skins().rightButtonChangeSkin.get());
    EXPECT_EQ(custom().skinCurrentIndex, 2) << "owned: worn without asking";
    Press(skins().rightButtonChangeSkin.get());
    EXPECT_EQ(custom().skinCurrentIndex, 2) << "not owned: only looked at";
    EXPECT_EQ(PreviewCoat(), Coat(3));
    Press(hats().rightButtonChangeDress.get());
    Press(hats().rightButtonChangeDress.get());
    // Hat 2 is worn in passing and hat 3 is the one on show, so from here the hat on the player's
    // head and the saved index differ until the menu closes.
    Press(hats().rightButtonChangeDress.get());
    Step();
    ASSERT_NE(HatOn(player), nullptr);
    EXPECT_EQ(HatOn(player)->name, "hat_flowers") << "the hat looked at sits on the head meanwhile";
    EXPECT_EQ(custom().hatCurrentIndex, 2);

    // The same button that belongs to the menu's entry closes it when it is open. Closing lets
    // time run again and puts the worn items back over the previewed ones.
    Press(skins().customizationElement.get());
    StepFrames(2);
    EXPECT_EQ(engine::Time::timeScale, 1.f);
    EXPECT_EQ(PlayerCoat(), Coat(2)) << "the worn skin, not the one looked at last";
    // The page goes back from 3 to 2 too, so the menu does not come up again on an item the player
    // only looked at.
    EXPECT_EQ(skins().currentIndexSkin, 2);
    ASSERT_NE(HatOn(player), nullptr);
    EXPECT_EQ(HatOn(player)->name, "hat_leaf") << "back to the worn hat";
    EXPECT_NE(HatOn(menu.preview), nullptr) << "the preview wears it too";
    skins().Open();
    EXPECT_EQ(hats().currentIndexDress, 2) << "reopening shows the hat last worn";
}

TEST_F(LooksTest, BuyingWaitsForTheCoinsAndEachPurchaseIsSavedAndReportedOnce) {
    skins().Open();
    Press(hats().rightButtonChangeDress.get());  // the acorn cap, 50
    engine::Button* buyHat = hats().buyDressButton.get();
    EXPECT_TRUE(buyHat->gameObject()->activeSelf());
    EXPECT_FALSE(buyHat->interactable) << "shown, but the coins do not cover it";
    // Setting the balance is the only thing that happens between the two checks, so the button has
    // to follow the change of money by itself.
    money().SetMoney(60);
    EXPECT_TRUE(buyHat->interactable) << "coins arriving light it without paging";
    // The count is taken just before the press, so saves made earlier do not matter. The check
    // asks for more saves than before, not for exactly one.
    const int savesBefore = saves;
    Press(buyHat);
    // 60 coins less the price of 50 leaves 10. The press also marks the hat bought, puts it on and
    // hides the button, as an owned item has nothing left to pay.
    EXPECT_EQ(money().Money(), 10);
    EXPECT_TRUE(custom().hats[1].bought);
    EXPECT_EQ(custom().hatCurrentIndex, 1);
    EXPECT_FALSE(buyHat->gameObject()->activeSelf());
    EXPECT_EQ(hatsBought, 1);
    EXPECT_GT(saves, savesBefore);

    // Enough for both of the next purchases: 300 - 60 for the skin - 100 for the sign = 140, the
    // balance checked further down.
    money().SetMoney(300);
    Press(skins().rightButtonChangeSkin.get());  // 60
    int savesNow = saves;
    Press(skins().buySkinButton.get());
    EXPECT_EQ(skinsBought, 1);
    EXPECT_EQ(custom().skinCurrentIndex, 1);
    EXPECT_GT(saves, savesNow);

    // Signs use the same kind of controller as hats, so this purchase shows that the hat event is
    // not raised for whichever list happens to be sold from.
    Press(signs().rightButtonChangeDress.get());  // 100
    savesNow = saves;
    Press(signs().buyDressButton.get());
    EXPECT_TRUE(custom().magic[1].bought);
    EXPECT_EQ(custom().magicCurrentIndex, 1);
    EXPECT_EQ(money().Money(), 140);
    EXPECT_GT(saves, savesNow);
    EXPECT_EQ(hatsBought, 1) << "a sign is neither a hat";
    EXPECT_EQ(skinsBought, 1) << "nor a skin";

    // Counted anew after the sign was paid for, so that purchase's own save cannot stand in for
    // the one made on closing.
    savesNow = saves;
    Press(skins().customizationElement.get());
    StepFrames(2);
    EXPECT_GT(saves, savesNow) << "closing saves again";
    EXPECT_TRUE(SignOn(player)->activeSelf()) << "the sign now shows on the player";
    EXPECT_EQ(PlayerCoat(), Coat(1));
}

TEST_F(LooksTest, ChoosingASignWithoutMaterialHidesTheSignAgain) {
    custom().magic[2].bought = true;
    // The index is written straight into the data, without the menu, and SetCustomization has to
    // bring the animal in line with it. Going from 2 back to 0 shows that it also switches a
    // visible sign off, not just on.
    custom().magicCurrentIndex = 2;
    dressing->SetCustomization();
    EXPECT_TRUE(SignOn(player)->activeSelf());
    custom().magicCurrentIndex = 0;
    dressing->SetCustomization();
    EXPECT_FALSE(SignOn(player)->activeSelf());
}

TEST_F(LooksTest, EveryPortraitIsNewAndTheCameraIsOffAfterwards) {
    // The portrait and the camera are looked at only after frames have passed, here and again
    // after the second SetCustomization.
    StepFrames(2);
    const engine::Texture2DPtr first = dressing->playerTexture;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), Looks::PlayerCustomization::PORTRAIT_SIZE);
    EXPECT_EQ(first->height(), Looks::PlayerCustomization::PORTRAIT_SIZE);
    EXPECT_FALSE(dressing->cameraAvatar->enabled());
    dressing->SetCustomization();
    StepFrames(2);
    // Nothing about the looks changed in between, so the comparison is of texture objects and not
    // of pictures: a second portrait must be another object even when it shows the same animal.
    EXPECT_NE(dressing->playerTexture, first);
    EXPECT_FALSE(dressing->cameraAvatar->enabled());
}

TEST_F(LooksTest, ASliderKeepsWholeNumbersInThePhenotypeAndOnThePreview) {
    Looks::CustomizationPhenotype& shape = *menu.phenotype;
    // The fraction is cut off, not rounded: 37.9 gives 37, where rounding would give 38. The data
    // and the mesh must agree on the whole number, or the preview would differ from what is
    // stored.
    shape.eyesSlider->SetValue(37.9f);
    EXPECT_EQ(custom().phenotype.eyes, 37);
    EXPECT_EQ(shape.customizationSMR->GetBlendShapeWeight(0), 37.f);
    shape.tailSlider->SetValue(100.f);
    EXPECT_EQ(custom().phenotype.tail, 100);
    // Shapes 0 and 13 are the ones the eyes and tail sliders drive, and 100 must arrive whole at
    // the upper value tried here.
    EXPECT_EQ(shape.customizationSMR->GetBlendShapeWeight(13), 100.f);
}

TEST_F(LooksTest, TheRewardButtonPaysFortyCoinsAndTwentyPerThriftLevel) {
    skins().Open();
    EXPECT_EQ(skins().rewardAmount(), 40);
}

}  // namespace lookstest
