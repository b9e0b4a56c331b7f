#include "Play/GameLevel.h"

#include "Framework/ObjectDatabase.h"

GameLevel::GameLevel(const LevelData* data, GameMode* mode) : data(data), mode(mode)
{
}

GameLevel::~GameLevel() = default;

Tavrin::Label GameLevel::GetName() const
{
    return Tavrin::Label(GameManagerName);
}

void GameLevel::Update(float dt)
{
    (void)dt;
}

GameLevel* GetGameLevel()
{
    Tavrin::ObjectDatabase* database = Tavrin::GetObjectDatabase();
    return database ? dynamic_cast<GameLevel*>(database->FindByName(Tavrin::Label(GameManagerName))) : nullptr;
}
