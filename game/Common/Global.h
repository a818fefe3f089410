/*
 * Gathers names, folders, positions and colours shared across the game as static members, so no
 * instance is needed. Strings are built at start-up, and the numbers, camera positions and colours
 * of lives are compile-time constants; content paths, templates and element colours are functions
 * because they are worked out at run time. The template functions return raw pointers to objects
 * held in caches: the caller does not own them, and should ask again rather than store one, since
 * a template can be unloaded in between.
 */
#pragma once
// Fixed values every area reads: scene names, battle parameters, tags and layers, resource
// folders, camera positions, colours, and cached object templates.
#include <memory>
#include <string>
#include <vector>

#include "Common/Enums.h"
#include "engine/core/Math.h"

namespace engine { class GameObject; }

// The strings are inline variables, so the whole program shares one copy of each, and an ordinary
// static object defined below the include of this header is initialised after them.
class Global {
public:
    // ---- scene names ----
    static inline const std::string Scene_MobileLogo = "MobileLogo";
    static inline const std::string Scene_ChinaLogo = "ChinaLogo";
    static inline const std::string Scene_Logo = "Logo";
    // The value is "MainScene", not "Main": member names and scene names differ, so use the
    // constant instead of typing the name.
    static inline const std::string Scene_Main = "MainScene";
    // Lower case, unlike the other scene names; string comparison is case-sensitive.
    static inline const std::string Scene_Language = "language";
    static inline const std::string Scene_CG = "CGScene";
    static inline const std::string Scene_Login = "Login";
    static inline const std::string Scene_RegisterCard = "RegisterCard";
    static inline const std::string Scene_CheckAge = "CheckAge";
    static inline const std::string Scene_register = "Register";
    static inline const std::string Scene_TapLogo = "TapLogo";
    static inline const std::string Scene_TapChinaAlert = "TapChinaAlert";
    static inline const std::string Scene_TapLogin = "TapLogin";
    static inline const std::string Scene_MobileGlobalLogo = "MobileGlobalLogo";

    // ---- parameters ----
    static inline const std::string Param_InfoExt = "_Info";
    static inline const std::string Param_InfoCNExt = "_CN";
    static constexpr int Param_MapGridNum = 88;
    static constexpr int Param_MaskStartGridNum = 78;
    static constexpr int Param_EnemyMoveAP = 10;
    static constexpr float Param_GroundYPos = -1.0f;
    static inline const std::string Param_MainBackTag = "MainBack";
    static inline const std::string Param_Steam = "Steam";
    static constexpr int Param_MagazineLenth = 12;
    static inline const std::string Param_NumKeywordStart = "Num_";

    // ---- tags and layers ----
    static inline const std::string Tag_Player = "PlayerLife";
    static inline const std::string Tag_Enemy = "EnemyLife";
    static inline const std::string SortingLayer_BattleDialog = "DialogUI";
    static inline const std::string Layer_MainUI = "MainUI";

    // ---- resource folders ----
    static inline const std::string Path_Enchant = "Enchant";
    static inline const std::string Path_Buff = "Buff";
    // Lies inside Path_Buff, as do Path_TalentBuff and Path_UnlimitBuff. Each spells out the full
    // path, so renaming that folder means changing all of them.
    static inline const std::string Path_SlotBuff = "Buff/SlotBuff";
    // Ends in a slash, so a name can be appended directly: "Item/Bullet/" + "X" gives
    // "Item/Bullet/X". Folders without the slash, such as Path_Buff, need one added first.
    static inline const std::string Path_Bullet = "Item/Bullet/";
    static inline const std::string Path_PlayerBullet = "Item/PlayerBullet/";
    static inline const std::string Path_MainBack = "Core/MainBack";
    static inline const std::string Path_Remains = "Item/Remains/";
    static inline const std::string Path_HugeUnit = "Life/HugeUnit";
    static inline const std::string Path_PlayerRemains = "Item/PlayerRemains/";
    static inline const std::string Path_UsableItem = "Item/UsableItem/";
    static inline const std::string Path_LevelRemains = "LevelItem/Remains/";
    static inline const std::string Path_LevelUsableItem = "LevelItem/UsableItem/";
    static inline const std::string Path_BulletQulityAnim = "Item/Component/BulletQuality/";
    static inline const std::string Path_PlayerPth = "Life/Player/";
    static inline const std::string Path_GameMode = "Battle/Data/";
    static inline const std::string Path_Carpet = "Item/Carpet";
    static inline const std::string Path_Pet = "Life/Pet";
    static inline const std::string Path_Talent = "Talent";
    // Sits under Buff, not under Path_Talent.
    static inline const std::string Path_TalentBuff = "Buff/EventBuff";
    static inline const std::string Path_Enemy = "Life/Enemy";
    // This folder and Path_Mine are subfolders of Path_Enemy.
    static inline const std::string Path_DeepEnemy = "Life/Enemy/DeepEnemy";
    static inline const std::string Path_Mine = "Life/Enemy/MineEnemy";
    // Pre_RBEList loads this folder as a whole, and Pre_ROEList does the same with the next one.
    static inline const std::string Path_RBEData = "Battle/Component/BattleEvent/RandomBattleEvent";
    static inline const std::string Path_ROEData = "Battle/Component/BattleEvent/RandomOmenEvent";
    static inline const std::string Path_Scene = "Background/";
    static inline const std::string Path_BulletDpsIcon = "Battle/DpsIcon/";
    static inline const std::string Path_UnlimitBuff = "Buff/UnlimitLevelBuff/";
    static inline const std::string Path_Skin = "Skin";
    // The language files: <content root>/Local (the packaged copy is the same folder).
    static std::string Path_LocalV1();
    // Gives the same folder as Path_LocalV1.
    static std::string Path_MobileLocalV1();

    // ---- camera positions ----
    static constexpr engine::Vector3 MainMenuCameraPos{-7.3f, 2.72f, -10.f};
    // Differs from MainMenuCameraPos only in y, which drops from 2.72 to 0.
    static constexpr engine::Vector3 OriginCameraPos{-7.3f, 0.f, -10.f};
    // Differs from OriginCameraPos only in x, 13.94 further right.
    static constexpr engine::Vector3 BattleCameraPos{6.64f, 0.f, -10.f};

    // ---- colours of lives ----
    static constexpr engine::Color HitColor = engine::Color::FromBytes(255, 255, 255, 255);
    static constexpr engine::Color DeadColor = engine::Color::FromBytes(219, 75, 255, 255);
    // Opaque black, where HitColor is opaque white.
    static constexpr engine::Color NormalColor = engine::Color::FromBytes(0, 0, 0, 255);

    // ---- cached templates: loaded on first request, null while the template does not exist ----
    static engine::GameObject* Pre_HitEffect();
    // The pointer leads to the one cached template, so a change made through it is seen by every
    // later caller while that template stays loaded.
    static engine::GameObject* Pre_MainMenu();
    static engine::GameObject* Pre_BattleManager();
    static engine::GameObject* Pre_EnemyStatus();
    static engine::GameObject* Pre_PlayerStatus();
    static engine::GameObject* Pre_SelectBullet();
    static engine::GameObject* Pre_MobileSelectBullet();
    static engine::GameObject* Pre_SelectRemains();
    static engine::GameObject* Pre_MobileSelectRemains();
    // Both lists are new vectors on each call and leave out entries that have been unloaded, so
    // their length may shrink between calls and an index is no lasting key.
    static std::vector<engine::GameObject*> Pre_RBEList();
    static std::vector<engine::GameObject*> Pre_ROEList();
    static engine::GameObject* Pre_PlayerDeadEffect();
    static engine::GameObject* Pre_SealStatus();
    static engine::GameObject* Pre_EnemyInfo();
    static engine::GameObject* Pre_PlayerInfo();
    static engine::GameObject* Pre_BuffComponent();
    static engine::GameObject* Pre_LeavePS();
    static engine::GameObject* Pre_BulletTrail();
    static engine::GameObject* Pre_BulletRender();
    static engine::GameObject* Pre_BulletLight();
    static engine::GameObject* Pre_OpenFireEffect();
    static engine::GameObject* Pre_ChangeColorMaterial();
    static engine::GameObject* Pre_BornEffect();
    static engine::GameObject* Pre_HitMaterial();
    static engine::GameObject* Pre_SpriteBorder();
    static engine::GameObject* Pre_DeadRush();
    static engine::GameObject* Pre_DeadExplosion();
    static engine::GameObject* Pre_ShieldEffect();
    static engine::GameObject* Pre_HealEffect();
    static engine::GameObject* Pre_EnchantTrasfer();
    static engine::GameObject* Pre_ItemTransfer();
    static engine::GameObject* Pre_ItemExplo();
    static engine::GameObject* Pre_UsableItemInfo();
    static engine::GameObject* Pre_DeathEffect();
    static engine::GameObject* Pre_PetsManager();
    static engine::GameObject* Pre_CommonCollEffect();
    static engine::GameObject* Pre_ShieldBreakEffect();
    static engine::GameObject* Pre_EventBuffInfo();
    static engine::GameObject* Pre_EventBuffComponent();
    static engine::GameObject* Pre_BlacksmithBattleEvent();
    static engine::GameObject* Pre_EchoPlayerEnterEffect();
    // The default button click: the clip's name under Audio.
    static std::string Audio_DefaultButton();

    // Frames (sprite names) of a hit flash; the variant 1 to 3 is drawn once per element and kind.
    // Shared, not copied: every hit of a battle reads them.
    static std::shared_ptr<const std::vector<std::string>> GetHitEffectSprites(ElementTypeEnum element, bool isCrit);

    // The three bullet colours come from a table in Global.cpp and are white for an element that
    // has no row there.
    static engine::Color GetBulletColor(ElementTypeEnum element);
    static engine::Color GetBulletLightColor(ElementTypeEnum element);
    static engine::Color GetBulletTrailColor(ElementTypeEnum element);
    // Read from the art palette instead of the bullet table; white for an element without a
    // palette name.
    static engine::Color GetElementColor(ElementTypeEnum element);
    // Lower-case "#rrggbb" text. It does not always match GetElementColor: Heart, Chaos and
    // elements without a palette name give "#000000" here, and None gives "#FFFFFF".
    static std::string GetElementColorStr(ElementTypeEnum element);
};
