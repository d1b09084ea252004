// The one game object: it owns the bootstrap window handles (not the windows), the 2D texture
// set, the mixer, the OpenGL renderer, the state groups and the online and realtime clients,
// and its member functions run the frame: events, update and render. Built once on main's
// stack. Construction throws std::runtime_error when a required asset or the OpenGL renderer
// cannot start; everything after that reports to the player through the status lines.
// Members over a game rule share its name and only build the rule's context: the rule lives in
// rules/X.cpp, its members in X_game.cpp (see src/game/README.md). Each section below names the
// files that define its members.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <SDL3/SDL.h>

#include "audio/audio_system.h"
#include "core/settings_writer.h"
#include "core/social_card_buttons.h"
#include "core/social_overlay_buttons.h"
#include "render/assets.h"
#include "game/requests/game_steps_game.h"
#include "game/rules/items/economy_action.h"
#include "game/rules/frame_step.h"
#include "game/rules/game_state.h"
#include "game/rules/items/inventory_ops.h"
#include "game/rules/online/online_leave.h"
#include "game/rules/online/online_wait.h"
#include "game/rules/screens/panel_stack.h"
#include "game/rules/world/place_change.h"
#include "game/rules/safe_room/safe_room_layout.h"
#include "game/rules/safe_room/skills.h"
#include "game/rules/screens/ui_rules.h"
#include "game/rules/world.h"
#include "game/service/online_entry_chain.h"
#include "game/service/online_leave_chain.h"
#include "online/online_client.h"
#include "online/realtime_client.h"
#include "render/renderer3d_gl.h"

namespace vn {

// Where the game shows its frames: in its OpenGL window, or nowhere. Windowless, every frame is
// still built and the interface measures text with the system font, but no window, GL context
// or texture exists; for tests of what the game does rather than what it shows.
enum class GameDisplay : std::uint8_t { window, windowless };

// What the frame loop hands to the update each frame.
struct FrameInput {
    const bool* keys = nullptr;
    Vec2 mouseView;
    bool clickFlag = false;
};

// What the frame loop keeps from one frame to the next.
struct FrameLoopState {
    bool running = true;
    FireTrigger fire;
    std::uint64_t lastTicks = 0;  // SDL ticks at the start of the last update
};

struct EnemyScene;
struct OnlineVisit;
struct VisitSteps;
struct MissionSteps;
struct EnemyAttackScene;
struct RunFrameView;

struct Game {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    Assets assets;
    AudioSystem audio;
    Renderer3DGL renderer3d;
    Vec2 camera;
    float clock = 0.0f;
    // Milliseconds on the game's clock: SDL's ticks, or a test's own clock. The arena match, the
    // run HUD's timed parts, the status line's lifetime and the session link (its handshake's time
    // limits, stalls and expiries) read it.
    std::function<std::uint64_t()> nowMs = [] { return static_cast<std::uint64_t>(SDL_GetTicks()); };
    bool playerDowned = false;
    FrontendState frontend;
    DragState drag;
    OnlineRuntimeState online;
    SafeRoomUiState safeRoomUi;
    MissionRuntimeState mission;
    PvpRuntimeState pvp;
    CombatLoadoutState combatLoadout;
    GameplayCoreState core;
    GameplayCoreController coreController;
    OnlineClient onlineClient;
    RealtimeClient realtime;
    // Every service request of the moved flows goes through it; answers are applied at the start
    // of a frame (applyOnlineRequestAnswers).
    OnlineRequestQueue onlineRequests;
    // Writes the settings file off the frame once a change rested; the game's end writes the last.
    SettingsWriter settingsWriter;
    // What the game waits for from the service: one table, a row per channel; every request
    // sent holds its channel until its answer is in, and the controls read it.
    OnlineWaits waits;
    // QUIT waits for its leave no longer than the transfer timeout, then the game ends.
    QuitLeave quitLeave;
    // Whether the deploy's requests read the base state, kept while its handshake goes on.
    bool deployLinkBaseStateRead = false;
    // The colours the last colour save sent, which the next builds on.
    std::array<std::int32_t, 10> colorsSent{};
    // The run-pack stacks whose discard is out, by uuid: a second discard of one sends nothing.
    std::vector<std::string> runDiscardsOut;
    // The steps the entry's presses and answers left to the game and the other families, taken in
    // order by actOnEntrySteps.
    std::vector<GameStep> entrySteps;

    // A windowless game takes no bootstrap window or renderer (both null).
    Game(SDL_Window* window, SDL_Renderer* renderer, GameDisplay display = GameDisplay::window);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- Life cycle and settings (game_lifecycle.cpp) ----
    void applyAudioSettings();
    void applyVideoSettings(bool save);

    // ---- Frame loop (frame_loop.cpp, frame_update.cpp; events in event_dispatch.cpp) ----
    // One pass of the loop: every pending event, then the update and the render. A quit or a
    // closed window ends the loop right after the events, before any further update or render.
    // False when the loop must end.
    bool runFrame(FrameLoopState& loop);
    // One event that the renderer did not take. The quit event clears running.
    void dispatchEvent(const SDL_Event& event, bool& running, bool& clickFlag);
    void updateFrame(float dt, const FrameInput& input);
    void updateDoorTransition(float dt);
    void updateTravel(float dt);
    void updateRunStep(float dt, const FrameInput& input);

    // ---- Rendering (game_render.cpp; the admin console in requests/admin_console_game.cpp) ----
    void render();
    void renderOpenGL3DLab();
    // The whole scene frame of the run or the safe room, as renderOpenGL3DLab draws it.
    void fillScene3DFrame(Scene3DGLFrame& frame);
    // The interface frame of the menu screen shown, as render draws it.
    void fillUiFrame(Ui3DGLFrame& frame);
    void renderLoadingScreen();
    void loadingStepDone(const std::string& text);
    void fillSceneAdminConsole(Scene3DGLFrame& frame);
    std::string monitorName() const;

    // ---- Interface screens and menu navigation (ui_screens.cpp, pointer_rows.cpp) ----
    // The only way screens change: clamps the entry, cancels a key capture, sets the menu
    // music mode and the text input.
    void setUi(UiScreen screen, int selection = 0);
    int menuCount(UiScreen screen) const;
    void moveUi(int delta);
    void backUi(bool& running);
    // Where Esc, BACK and CLOSE lead from the screen shown: where it was opened.
    BackStep closingStep() const;
    // A screen's BACK or CLOSE: the screen Esc goes to, without Esc's sound or other steps.
    void closeUi();
    // Done with the screen and those under it (a channel joined, a whisper begun): back to the
    // world or the hub that opened them.
    void leaveScreenStack();
    void activateUi(bool& running);
    // Left (-1) or Right (+1) on a screen: the focused setting, volume, chat scope or market stepper
    // steps; on any other control the focus goes to the one beside it in its row.
    void stepFocusedControl(int delta);
    void handleUiPointer(float x, float y, bool click, bool& running);
    void syncTextInput();
    std::string keyName(KeyAction action) const;
    // The current screen's declared controls, whichever family declares them, and a press on
    // the selected one (screen_controls_game.cpp); an empty list on a screen that declares none.
    ControlList screenControls() const;
    void pressScreenControl(bool& running, std::optional<float> pointerX = std::nullopt);
    // The service's answers applied, as each frame does first, and the steps they left taken.
    void applyServiceAnswers();
    // What a family's press, key or answer left to the game or to another family, whichever family
    // left it: the one place a step is taken.
    void actOnStep(GameStep step);
    // Takes the entry's queued steps in order; one a step leaves is taken before the next.
    void actOnEntrySteps();

    // ---- Event routing (event_dispatch.cpp, room/skill_screen_game.cpp) ----
    bool handleFrontendGuardInput(const SDL_Event& event, bool& running, bool& clickFlag);
    // Enter on the builder panel's focused control, run only when it takes a press.
    void pressBuilderFocus();
    void dispatchMenuEvent(const SDL_Event& event, bool& running);
    bool handleTransitionGuards(const SDL_Event& event);
    bool handleOnlineWorldEvent(const SDL_Event& event, bool& clickFlag);
    bool handleOnlineHotkey(int scancode, bool safeRoomSession);
    bool handleOnlinePointerPress(float hx, float hy, std::uint8_t button, float windowX, float windowY);
    // The panels drawn this frame, and the one a press at a canvas point belongs to.
    ShownPanels shownPanels() const;
    HudPanel panelUnder(float hx, float hy) const;
    void dispatchWorldEvent(const SDL_Event& event, bool& clickFlag);
    void passToInventoryAndGameplay(const SDL_Event& event, bool& clickFlag);
    // Esc in the world: closes the topmost closable panel the stack shows; false when none is open.
    bool closeTopPanel();
    // Whether a text field has the focus: then every key is the field's.
    bool textFieldHasFocus() const;
    // The menu's text field with the focus now (none in the world), noted for the text selection:
    // the remembered e-mail is selected as its field is chosen.
    MenuTextField noteMenuTextFieldFocus();
    // The panel list of the screen shown: the mission's or the safe room's, top first.
    std::span<const HudPanel> panelOrder() const;
    void respecSkills();

    // ---- Online status line (requests/online_status_game.cpp) ----
    std::string onlineChatScopeKey() const;

    // ---- Online flow: the poller thread and the inventory mirror (requests/online_poller_game.cpp,
    //      requests/online_mirror_game.cpp) ----
    void startOnlineSafePoller();
    void stopOnlineSafePoller();
    void consumeOnlineSafePoller();
    void queueOnlineBasePaint(int x, int y, int color);
    void applyOnlineLoadoutToProfile();
    void applyOnlineBaseStateToProfile();
    void syncOnlineBlueprintsToProfile();
    std::vector<int> onlineLocationIndices(const std::string& location) const;

    // ---- Online flow: entering the world, safe-room visits and presence (online_visit_game.cpp) ----
    // Presence and the lists, then the own room, as steps through the request queue.
    void enterOnlineWorld();
    // Through the request queue; greeting, when given, leads the status line once inside.
    // afterVisit runs once the answer is applied, whatever it was.
    void beginOnlineSafeRoomVisit(std::int64_t ownerCharacterId, const std::string& greeting = {},
                                  std::function<void()> afterVisit = {});
    // Home after a match or a mission, through the request queue; a failed trip stays on screen
    // and Enter retries it.
    void returnToOwnSafeRoom();
    // The pause menu's LEAVE: the room, then what the bay shows, through the request queue; seen
    // through, and a room the service keeps keeps the player, with the reason.
    void finishOnlineSafeRoomVisit();
    void updateOnlineSafeRoomRealtime(float dt);
    // What the visit rules work on: the clients, the state groups, the loading screen and the clock.
    OnlineVisit onlineVisit();
    // What a visit's step left the game to do, in the steps' order.
    void actOnVisitSteps(const VisitSteps& steps);

    // ---- Online flow: co-op missions (online_mission_game.cpp) ----
    // Deploys through the request queue; pressed is the control that sent it, shown working.
    void beginOnlineCoopMission(const UiControl* pressed = nullptr);
    void applyOnlineMissionObjectiveState();
    void updateOnlineMissionRealtime(float dt);
    // What a mission's step left the game to do, in the steps' order.
    void actOnMissionSteps(const MissionSteps& steps);
    void currentRealtimeWeaponAppearance(int& slot, int& itemType, int& rarity, unsigned long& seed) const;

    // ---- Online flow: co-op enemy authority and loot sync (online_enemy_sync_game.cpp) ----
    void syncOnlineEnemiesAndLoot();
    void handleAuthoritativeEnemyDeath(Enemy& enemy);

    // ---- Online flow: the PvP arena (online_pvp_game.cpp) ----
    void beginOnlinePvpMatch();
    // Home through the request queue (after the match's leave when leave), then the result read.
    void finishOnlinePvpMatch(bool leave);
    void updateOnlinePvpArena(float dt, const bool* keys, float mouseX, float mouseY, bool fireHeld,
                              PlayerInput input = PlayerInput::taken);
    void updateOnlinePvpRealtime(float dt);
    void updatePvpArenaPickups();
    int ammoCap(int slot) const;

    // ---- Online flow: login, operatives and the entry screens (online_entry_game.cpp) ----
    void createOnlineCharacterAndEnter();
    // LOG OUT: the room left, then the session, through the request queue; a room the service
    // keeps keeps the player, with the reason.
    void leaveOnline();
    void saveRememberedOnlineEmail();
    bool fillOnlineEntryUiFrame(Ui3DGLFrame& frame);
    // A left press on the style locker's control under a point (online_entry_game.cpp).
    void handleCharacterStylePointer(float x, float y, unsigned char button);
    // Opens an address in the user's browser; tests swap it for one that records the address.
    std::function<bool(const std::string&)> openBrowserUrl = [](const std::string& url) {
        return SDL_OpenURL(url.c_str());
    };

    // ---- Online flow: chat, friends, party and social screens (social/social_context_game.cpp) ----
    bool sendOnlineChat();  // false, with the status saying why, when nothing was sent
    void cycleOnlineChatScope(int delta);
    std::string onlineChatScopeLabel() const;

    // ---- Online flow: storage, market and shop (storage/online_storage_game.cpp, market/online_market_game.cpp) ----
    bool fillOnlineStorageUiFrame(Ui3DGLFrame& frame);
    bool handlePremiumOnlinePointer(float x, float y, bool pressed, bool& running);
    bool fillOnlineMarketUiFrame(Ui3DGLFrame& frame);
    std::vector<int> onlineMarketSellIndices() const;

    // ---- World (run/lunar_world_theme_game.cpp) ----
    void applyLunarWorldTheme(WarehouseRoom room);

    // ---- Enemies: hit reactions, gore, effects, spawning and room population
    //      (enemy_effects_game.cpp, enemy_spawning_game.cpp, room_population_game.cpp) ----
    // The state the enemy rules work on, with the mixer as its sound output.
    EnemyScene enemyScene();
    void playWorldSfx(Sfx sfx, Vec2 pos, float volume, float pitch);
    void applyEnemyHitReaction(Enemy& e, Vec2 point, int damage, HitZone zone, int source, int dealt, bool critical,
                               bool stealth);
    void addEnemyImpact(Enemy& e, Vec2 dir, float strength, float recoil);
    bool stepEnemyImpact(Enemy& e, float dt, bool corpse);
    void spawnGoreDeath(const Enemy& e, int source, HitZone zone);
    void addGib(Vec2 pos, int kind, float speed, float reach, bool flagged);
    void addBloodDecal(Vec2 pos, float size, int kind, float alpha);
    void updateFx(float dt);
    void updateLights(float dt);
    void spawnRoomEnemy(EnemyType type, float tileX, float tileY, int baseHp, int id);
    void spawnCombatEventEnemy(EnemyType type, float tileX, float tileY, int baseHp, int id);
    void queueEnemyAiSpawn(std::vector<Enemy>& out, EnemyType type, Vec2 pos, int baseHp);
    void spawnWarden();
    void scaleEnemyForLevel(Enemy& e, int id);
    void populateWarehouseRoomEnemies(WarehouseRoom room, unsigned long roomIndex);
    void activateRoomCombatEvent();
    void startLunarMeltdown();

    // ---- Enemy attacks: committed attacks and their impacts (enemy_attacks_game.cpp); the enemy
    //      projectiles' step, updateEnemyProjectiles, is declared with the combat members ----
    // The enemy scene with hurtPlayer as the road damage takes to the operative.
    EnemyAttackScene enemyAttackScene(EnemyScene& scene);
    bool beginEnemyAttack(Enemy& e, EnemyAttackKind kind, float duration, float impactAt, Vec2 aimPoint);
    bool updateEnemyCommittedAttack(Enemy& e, float dt);
    void resolveEnemyAttackImpact(Enemy& e);

    // ---- Combat: aim (movement_game.cpp), weapons (weapons_game.cpp), bullets (bullets_game.cpp),
    //      damage to enemies (enemy_damage_game.cpp) and to the player (player_status_game.cpp) ----
    Vec2 resolvedAimDirection() const;
    void fire();
    int magSize(int slot) const;
    void reload();
    void selectWeapon(int slot);
    int installedModulePower(int weapon, int modSlot) const;
    void updateBullets(float dt);
    float firstWorldHitT(Vec2 a, Vec2 b) const;
    std::pair<float, HitZone> enemyBulletHit(const Enemy& e, Vec2 a, Vec2 b) const;
    void addImpactMark(Vec2 pos, Vec2 travelDir, int kind, float size, float life);
    void damageEnemy(Enemy& e, Vec2 point, int damage, HitZone zone, int source);
    void finishEnemyDeath(Enemy& e, int source, HitZone zone);
    void handleWardenComponentDamage(Enemy& e, Vec2 point, int dealt);
    void hurtPlayer(int amount, Vec2 from, float knockback, DamageKind kind);
    void applyShieldReaction(Vec2 from, int absorbed, DamageKind kind);
    void updateShield(float dt);
    void updatePlayerStatus(float dt);
    void emitShieldImpactFx(int strength);
    // Enemy behaviour (enemy_ai_game.cpp, enemy_chase_game.cpp).
    void updateEnemies(float dt);
    bool updateEnemyAiStatusRuntime(Enemy& e, float dt, std::vector<Enemy>& spawned);
    void updateEnemyAiNavigationState(Enemy& e, unsigned long index, float dt);
    void moveEnemyToward(Enemy& e, Vec2 target, float speed, float dt);
    void resolveEnemyPlayerOverlap(Enemy& e);
    void updateCrawlerChaseAi(Enemy& e, unsigned long index, float dt);
    bool updateCrawlerNestAiRuntime(Enemy& e, float dt, std::vector<Enemy>& spawned);
    void updateBruteChaseAi(Enemy& e, float distance, float dt);
    void updateWardenAiPhase(Enemy& e, std::vector<Enemy>& spawned);
    void updateWardenChaseAi(Enemy& e, float distance, float dt, std::vector<Enemy>& spawned);
    // Melee (melee_game.cpp), grenades (grenades_game.cpp) and the exotic weapons
    // (exotic_weapons_game.cpp).
    void meleeAttack();
    void throwGrenade();
    void cycleAvailableGrenade();
    float exoticDamageMul() const;
    float exoticRateMul() const;
    float exoticResourceMul() const;
    void updateExoticWeapon(float dt, bool firing);
    void reloadFlamer();
    void firePvpExotic();
    // The director (enemy_chase_game.cpp), enemy projectiles (enemy_attacks_game.cpp), explosions
    // and breakables (explosions_game.cpp, grenades_game.cpp).
    void updateDirector(float dt);
    void updateEnemyProjectiles(float dt);
    void explodePulse(Vec2 pos, float charge, int hitIndex);
    void detonateGrenade(const GrenadeProjectile& grenade);
    void radialDamage(Vec2 center, float radius, int damage, int source, bool hurtsPlayer);
    void damageBreakable(int tx, int ty, int amount, Vec2 hitPos);

    // ---- The safe room: floor plan, walk, builder placement, entry and stations
    //      (room/safe_room_game.cpp) ----
    OnlineModulePlacement safeRoomModulePlacement(int module) const;
    int safeRoomFocus() const;
    bool safeRoomCanStand(Vec2 pos) const;
    bool safeRoomModulePlacementValid(int module, float x, float y) const;
    void prepareSafeRoom(const std::string& title);
    void interactSafeRoom();

    // ---- A run from start to end: room caches (run_start_game.cpp), travel, deployment and doors
    //      (travel_game.cpp), interaction (interaction_game.cpp) and ambience (ambience_game.cpp) ----
    void populateWarehouseRoomCaches(WarehouseRoom room, unsigned long roomIndex);
    void beginTravel(TravelTarget target, bool flag);
    void selectDeploymentDifficulty(int difficulty);
    void deploySelectedDestination();
    void unlockSelectedDeploymentRoute();
    bool deploymentSignalAcquired(int destination) const;
    bool roomDoorInfo(int x, int y, WarehouseRoom& target, int& entrySide, std::string& lockText) const;
    void interact();
    void handleRelayInteraction(ObjectKind& tile, Vec2 position);
    void updateAmbientAudio(float dt);
    void updateLunarArenaHazards(float dt);

    // ---- Frame fills of the run and the safe room: the HUD and item panels (run_hud_game.cpp),
    //      social/online_world_ui_game.cpp, room/skill_ui_frame_game.cpp, room/character_panel_frame_game.cpp
    //      and the station panels (room/station_panels_game.cpp) ----
    std::string interactionPrompt() const;
    void fillSceneOnlineWorldUi(Scene3DGLFrame& frame);
    void fillSceneSkillUi(Scene3DGLFrame& frame);
    // Service text clipped for a frame (requests/online_status_game.cpp).
    std::string clipOnline(const std::string& text, std::size_t max) const;
    GameInventoryItem3DGL makeSafeRoomPanelItem(const ItemStack& stack);
    void fillSafeRoomItemStats(GameInventoryItem3DGL& item, const ItemStack& stack);
    void fillHudItemStats(GameInventoryItem3DGL& item, const ItemStack& stack);
    void fillSafeRoomCharacterPanelFrame(Scene3DGLFrame& frame);
    void fillSafeRoomUpgradePanelFrame(Scene3DGLFrame& frame);
    void fillSafeRoomFabricatorPanelFrame(Scene3DGLFrame& frame);
    void fillSafeRoomResearchPanelFrame(Scene3DGLFrame& frame);
    void fillSafeRoomWorkbenchPanelFrame(Scene3DGLFrame& frame);
    void fillSafeRoomLockerPanelFrame(Scene3DGLFrame& frame);

    // ---- The per-frame steps: the safe room (room/safe_room_game.cpp), movement (movement_game.cpp),
    //      weapons (weapons_game.cpp), the combat step (combat_step_game.cpp) and after combat
    //      (post_combat_game.cpp) ----
    void updateSafeRoom(float dt, const bool* keys, float mouseX, float mouseY);
    void updateRuntimePlayerMovement(float dt, const bool* keys);
    void updateRuntimeWeapons(float dt, bool firePressed);
    void updateRuntimeCombatSimulation(float dt);
    void updateRuntimePostCombat(float dt);
    // ---- Rooms and runs: loading, a new run and the way home (run_start_game.cpp, travel_game.cpp) ----
    void loadWarehouseRoom(WarehouseRoom room, int entrySide);
    void startNewRun();
    void enterBunker(bool extracted);
    // ---- The scene frame fills: the run (run/run_frame_fill_game.cpp, run/effects_frame_game.cpp,
    //      run/run_hud_game.cpp) and the safe room (room/safe_room_frame_game.cpp) ----
    // The view the player and actor fills read, with the SDL clock of this pass.
    RunFrameView runFrameView() const;
    void fillFacilityPlayerFrame(Scene3DGLFrame& frame);
    void fillFacilityActorsFrame(Scene3DGLFrame& frame);
    void fillFacilityProjectileLightFrame(Scene3DGLFrame& frame);
    void fillFacilityEffectsFrame(Scene3DGLFrame& frame);
    void fillFacilityHudFrame(Scene3DGLFrame& frame);
    void buildSafeRoom3DFrame(Scene3DGLFrame& frame);
    // ---- Offline play, saved game, new game and leaving to the title (run_start_game.cpp) ----
    void loadSavedGame();
    void beginNewGame();
    void abandonToTitle();
    void confirm();
    // ---- The safe room under the mouse: navigation, builder and overlays (room/safe_room_pointers_game.cpp);
    //      the builder ghost (room/safe_room_game.cpp) ----
    // `under` is the panel the press lies on: one of the builder's boxes, or none for the room.
    bool handleSafeRoomBuilderPointer(float hx, float hy, HudPanel under, std::uint8_t button, float windowX,
                                      float windowY);
    // The party's LEAVE (social/social_context_game.cpp).
    void leaveParty(const UiControl& pressed);
    // ---- Skill purchases (room/skills_game.cpp) and gameplay keys (gameplay_input_game.cpp) ----
    void buySkill(int column, int row);
    void buyMajor(int column, int index);
    void handleGameplayInput(const SDL_Event& event, bool& clickFlag);

    // ---- Loot rolls, world loot and pickups (loot_rolls_game.cpp, world_loot_game.cpp) ----
    ItemStack rollLoot(int tier);
    std::uint64_t rollVariantSeed();
    void spawnWorldLoot(const ItemStack& stack, Vec2 pos, float collectDelay);
    void populateInitialWarehouseSupplies(bool place);
    void spawnEnemyDrop(const Enemy& enemy);
    void openLootCache(LootCache& cache);
    void updatePickups(float dt);
    bool collectLootItem(const ItemStack& stack);
    // Experience for kills and finds (enemy_damage_game.cpp).
    void awardXp(int amount, const char* reason);

    // ---- Inventory under the mouse: grids, equipment, station buttons and dragging
    //      (room/inventory_pointer_game.cpp) ----
    // Mouse events while the inventory is open; true when the event was taken.
    bool handleInventoryInput(const SDL_Event& event, bool& clickFlag);
    void handleInventoryPointer(float x, float y, std::uint8_t button);
    void updateDragTarget(float x, float y);
    void handleCharacterInventoryPointer(float x, float y, std::uint8_t button, bool rightButton);

    // ---- What the pack asks of the safe room (room/pack_room_game.cpp) ----
    // An item request sent through the stations' requests, its answer taken later.
    bool sendPackItemRequest(const InventoryRequest& request, InventoryAnswered answered);

    // ---- Inventory areas and item operations (inventory/inventory_game.cpp) ----
    int addMeasured(std::vector<ItemStack>& container, const ItemStack& stack, std::size_t capacity);
    void inventoryMove(int dx, int dy);
    bool equipFromInventory(InventoryArea area, int index);
    void unequipEquipmentSlot(int slot);
    bool transferInventoryItem(InventoryArea from, int index, InventoryArea to);
    void installModFromInventory(InventoryArea area, int index);
    void removeInstalledMod(int modSlot);
    void inventoryContextAction();
    bool consumeRunItem(ItemType type, int count);
    void useMedkit();
    void salvageSelectedWorkbenchItem();
    int localSalvageValue(const ItemStack& stack) const;
    VariantStats equippedGearVariantStats() const;
    // The shield's capacity (player_status_game.cpp).
    float shieldMaxEnergy() const;

    // ---- Safe-room economy: the shared outlets (room/economy_game.cpp, run/progression_save_game.cpp), modules
    //      (room/base_modules_game.cpp), crafting (room/fabricator_game.cpp), blueprints (room/blueprints_game.cpp)
    //      and skins (room/skins_game.cpp) ----
    LocalEconomy localEconomy();
    ProgressionSaver progressionSaver(std::function<void(const std::string&)> refused);
    OnlineProfileCopies onlineProfileCopies();
    bool persistProfile();
    int bankLooseScrap();
    int moduleLevel(int module) const;
    int moduleNextCost(int module) const;
    std::string moduleUnlockText(int module) const;
    bool moduleRequirementsMet(int module) const;
    std::string moduleRequirementText(int module) const;
    void upgradeModule(int module);
    void craftRecipe(int index);
    void craftLunarRecipe(int index);
    void craftBlueprint(int index);
    void experimentalResearch();
    void reverseEngineerSelected();
    std::string rewardSkinName(int id) const;
};

}  // namespace vn
