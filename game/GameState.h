#pragma once

#include "game/OneBasedArray.h"
#include "platform/Bitmap.h"
#include "sound/MusicManager.h"

#include <cstdint>
#include <memory>

// Table sizes of the arena.
constexpr int MaxEnemies = 30;
constexpr int MaxBullets = 20;
constexpr int MaxExplosions = 20;
constexpr int MaxPopups = 30;
constexpr int NovaParticles = 300;
constexpr int StarCount = 2000;
constexpr int ExplosionKinds = 3;
constexpr int ExplosionFrames = 20;
constexpr int ExplosionParticles = 200;

// An enemy's anchor (EnemyX, EnemyY) is its picture's top-left corner; its centre lies this
// far right of and below the anchor.
constexpr int AnchorToCentre = 22;

// Arena and view, in world units (one view pixel is one world unit).
constexpr int ArenaSize = 1500;
constexpr int ViewWidth = 800;
constexpr int ViewHeight = 600;
// The view pixel of the ship's centre.
constexpr int ViewCentreX = ViewWidth / 2;
constexpr int ViewCentreY = ViewHeight / 2;

// Health that regeneration and the game code fill up to, and that every game starts with.
constexpr std::int32_t FullHealth = 100;
// The most novas the ship carries: the HUD cuts the stock back to this at every tick.
constexpr std::int32_t MaxNovaStock = 10;

// A free popup slot always holds this count.
constexpr std::int32_t PopupIdle = 1000;

template <typename T>
using ExplosionTemplate =
    OneBased<OneBased<OneBased<T, ExplosionParticles>, ExplosionFrames>, ExplosionKinds>;

// The whole state of the game window. Tables are indexed from 1; an entry counts only while
// its in-use flag is set, and a free entry keeps stale values that nobody reads.
// Nothing here is reset as a whole: start-up fills it once and a new game sets a few fields.
struct TGameState
{
    TBitmap BackBuffer;
    TBitmap BulletImage;
    TBitmap ShipImage;
    TBitmap CrosshairImage;
    TBitmap PauseImage;
    OneBased<TBitmap, 3> EnemyImage;

    OneBased<std::int32_t, StarCount> StarX;
    OneBased<std::int32_t, StarCount> StarY;

    // Enemies. EnemyX and EnemyY are the anchor; EnemyCenterX and EnemyCenterY are the centre
    // of the enemy's formation, the ship's place when its wave came.
    OneBased<std::int32_t, MaxEnemies> EnemyX;
    OneBased<std::int32_t, MaxEnemies> EnemyY;
    OneBased<std::int32_t, MaxEnemies> EnemyKind;
    OneBased<std::int32_t, MaxEnemies> EnemyStep;
    OneBased<std::int32_t, MaxEnemies> EnemyCenterX;
    OneBased<std::int32_t, MaxEnemies> EnemyCenterY;
    OneBased<double, MaxEnemies> EnemyAngle;
    OneBased<bool, MaxEnemies> EnemyAlive;
    OneBased<bool, MaxEnemies> EnemyInbound;
    OneBased<bool, MaxEnemies> EnemyChasing;

    OneBased<std::int32_t, MaxPopups> PopupValue;

    OneBased<double, MaxBullets> BulletX;
    OneBased<double, MaxBullets> BulletY;
    OneBased<double, MaxBullets> BulletDX;
    OneBased<double, MaxBullets> BulletDY;
    OneBased<bool, MaxBullets> BulletActive;

    std::int32_t PlayerX = 0;
    std::int32_t PlayerY = 0;
    std::int32_t Health = 0;
    std::int32_t RegenCounter = 0;
    double AimY = 0;
    double AimX = 0;

    OneBased<std::int32_t, MaxExplosions> ExplosionX;
    OneBased<std::int32_t, MaxExplosions> ExplosionY;
    OneBased<std::int32_t, MaxExplosions> ExplosionKind;
    OneBased<std::int32_t, MaxExplosions> ExplosionFrame;
    OneBased<bool, MaxExplosions> ExplosionActive;

    ExplosionTemplate<std::int32_t> TemplateX;
    ExplosionTemplate<std::int32_t> TemplateY;
    ExplosionTemplate<TColor> TemplateColor;

    // The last cursor position in the game window, in view pixels.
    std::int32_t MouseX = 0;
    std::int32_t MouseY = 0;
    std::int32_t TickCount = 0;
    std::int32_t SpawnTimer = 0;
    std::int32_t CameraX = 0;
    std::int32_t CameraY = 0;
    std::uint8_t ExplosionDetail = 0;

    OneBased<std::int32_t, MaxPopups> PopupX;
    OneBased<std::int32_t, MaxPopups> PopupY;
    OneBased<std::int32_t, MaxPopups> PopupTimer;
    OneBased<bool, MaxPopups> PopupActive;

    std::int32_t Score = 0;

    OneBased<double, NovaParticles> NovaX;
    OneBased<double, NovaParticles> NovaY;
    OneBased<double, NovaParticles> NovaDX;
    OneBased<double, NovaParticles> NovaDY;
    bool NovaActive = false;

    bool PauseRequested = false;
    bool Firing = false;
    std::int32_t NovaFrame = 0;
    std::int32_t NovaCount = 0;
    std::int32_t ScoreAwarded = 0;
    std::int32_t Progress = 0;

    // The sound objects. The manager owns every segment loaded through it; the segment
    // variables own nothing and may hold none.
    std::unique_ptr<TdxMusicManager> MusicManager;
    TdxMusicSegment* MusicSegment = nullptr;
    TdxMusicSegment* GunSound = nullptr;
    TdxMusicSegment* BoomSound = nullptr;
};

// Whether a world point lies in the view: left and top edges in, right and bottom out.
bool InView(const TGameState& State, double X, double Y);
// Whether a world point lies in the arena 0 <= x, y < 1500.
bool InArena(double X, double Y);

// Rounds to the nearest integer, halves to the even neighbour.
std::int32_t Round(double value);

// Adds with the wrap-around of a 32-bit counter instead of overflowing.
inline std::int32_t WrappingAdd(std::int32_t value, std::int32_t step)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) +
                                     static_cast<std::uint32_t>(step));
}
