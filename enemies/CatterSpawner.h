#pragma once
#include "engine/core/Component.h"

/// What tells the six caterpillar spawners apart.
struct CatterSpawnerSpec {
    int row;       // 1 to 3: the row counter and cap it obeys
    int dir;       // given to the caterpillar: 1 creeps left, -1 right
    int typePath;  // given to the caterpillar: its path and row
    bool byScene;  // the row-1 pair: what it obeys depends on the scene type
};

/// A caterpillar spawner: every 1 to 5 s one attempt to create a caterpillar from its
/// template `catter` at its own place, as its child, while its row is below the level's
/// cap and the spawn switch is off. The row-1 pair obeys the row cap only in scene types
/// 1 and 3; in scene type 2 it obeys the scene's own limit (`fullCatter`) and leaves the
/// template's typePath; in any other scene type it makes nothing.
class CatterSpawner : public engine::Component {
public:
    engine::TemplateRef catter;  // the caterpillar to copy

    static constexpr float kMinWait = 1, kMaxWait = 5;

    void Start() override { StartRoutine(Spawner()); }
    void Fields(engine::FieldVisitor& v) override { v.Field("catter", catter); }

    engine::Routine Spawner();

protected:
    explicit CatterSpawner(const CatterSpawnerSpec& spec) : spec_(spec) {}

private:
    void Attempt();
    /// Creates the caterpillar; `withPath` gives it this spawner's typePath.
    void Create(bool withPath);

    const CatterSpawnerSpec& spec_;
};
