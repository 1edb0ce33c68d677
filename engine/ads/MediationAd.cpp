/*
 * Connects the ad interface the game calls to a house network that is created on first need. Awake
 * or Init starts the network, and Update then advances its loading. A finished video arrives on
 * the network's thread and is passed on as an action, either to the installed hand-off or to a
 * shared queue that Drain empties from Update; running the action raises watched_.
 */
#include "engine/ads/MediationAd.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct HandOffState {
    std::mutex mutex;
    MediationAd::HandOff handOff;
    std::deque<std::function<void()>> own;  // used while no hand-off is installed
};
HandOffState& TheHandOff() {
    static HandOffState s;
    return s;
}
}  // namespace

void MediationAd::SetHandOff(HandOff handOff) {
    HandOffState& s = TheHandOff();
    std::lock_guard lock(s.mutex);
    s.handOff = std::move(handOff);
}

// Only the settings are copied. The network, the consent token and the started flag are left out,
// so a copy does not share the original's network.
MediationAd::MediationAd(const MediationAd& o)
    : Behaviour(o),
      IAdNetwork(),
      IRewardedVideoListener(),
      APP_KEY_ANDROID(o.APP_KEY_ANDROID),
      APP_KEY_ANDROID_AMAZON(o.APP_KEY_ANDROID_AMAZON),
      APP_KEY_IOS(o.APP_KEY_IOS),
      initializeAtAwake(o.initializeAtAwake),
      desc(o.desc) {}

HouseAdNetwork& MediationAd::network() {
    if (!network_) network_ = std::make_unique<HouseAdNetwork>(desc);
    return *network_;
}

void MediationAd::Awake() {
    if (!instance_) instance_.Reset(this);
    if (initializeAtAwake && !initialized) {
        InitializeAd();
        initialized = true;
    }
}

void MediationAd::Init() {
    if (initialized) return;
    InitializeAd();
    initialized = true;
}

void MediationAd::InitializeAd() {
    HouseAdNetwork& n = network();
    // Set before the network starts, because OnRewardedVideoFinished reads it on the other thread.
    // Being a shared pointer, it can be captured there without copying the Ref itself.
    self_ = std::make_shared<const Ref<MediationAd>>(this);
    consentToken_ = n.Consent().Updated.Add([this] { ConsentInfoUpdated(); });
    n.Initialize(this);
    Debug::Log("Ads: house network '" + APP_KEY_ANDROID + "' started; consent " +
               ConsentStatusName(n.Consent().Status()));
}

bool MediationAd::IncentivizedLoaded() const {
    return network_ && network_->IsRewardedLoaded();
}

bool MediationAd::InterstitialLoaded() const {
    return network_ && network_->IsInterstitialLoaded();
}

void MediationAd::ShowInterstitial() {
    if (network_) network_->ShowInterstitial();
}

void MediationAd::ShowIncentivized() {
    if (network_) network_->ShowRewarded();
}

void MediationAd::ShowTestscreen() {
    ShowInterstitial();
}

void MediationAd::RevokeConsent() {
    // Going through network() creates the network if needed, so consent can be revoked before
    // Init.
    network().Consent().Revoke();
}

ConsentStatus MediationAd::GetConsentStatus() const {
    return network_ ? network_->Consent().Status() : ConsentStatus::Unknown;
}

void MediationAd::OnRewardedVideoFinished(int, const std::string&) {
    // Careful: the network's thread. Nothing here may touch the engine; the action reads the
    // component on the main thread, where it may already be gone.
    auto raise = [self = self_] {
        if (MediationAd* live = self ? self->get() : nullptr) live->watched_.Invoke();
    };
    HandOffState& s = TheHandOff();
    std::lock_guard lock(s.mutex);
    if (s.handOff)
        s.handOff(raise);
    else
        s.own.push_back(raise);
}

void MediationAd::Drain() {
    std::deque<std::function<void()>> ready;
    {
        HandOffState& s = TheHandOff();
        std::lock_guard lock(s.mutex);
        // The queue is swapped out under the lock and run after its release, so an action that
        // takes the same mutex, such as one calling SetHandOff, cannot deadlock.
        ready.swap(s.own);
    }
    for (auto& a : ready) a();
}

void MediationAd::Update() {
    if (network_) network_->Update(Time::unscaledDeltaTime);
    Drain();
}

void MediationAd::OnDestroy() {
    // The network's thread must be stopped before this object goes: it calls back into it.
    if (network_) {
        network_->Shutdown();
        network_->Consent().Updated.Remove(consentToken_);
    }
}

}  // namespace engine
