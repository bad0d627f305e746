// The sparkle: where it appears, how long it lives, how it fades.

#include "interface_fixture.h"
#include "platform/draw_list.h"
#include "platform/particle_emitter.h"

namespace velmora::testing {
namespace {

class ParticleEmitterTest : public InterfaceTest {
 protected:
  void SetUp() override {
    InterfaceTest::SetUp();
    emitter = GameObject::Create("TapEffect")->AddComponent<ParticleEmitter>();
    // An alpha other than 1 shows that the fade starts from the emitter's own colour.
    emitter->color = Color(1.0f, 1.0f, 0.5f, 0.8f);
  }
  ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, OneSparkleAtThePointFadesOutWithinItsLifetime) {
  emitter->EmitAt({1.0f, -2.0f, 0.0f});
  EXPECT_EQ(emitter->transform().position(), Vector3(1.0f, -2.0f, 0.0f));
  EXPECT_EQ(emitter->aliveCount(), emitter->count);

  DrawList list;
  BuildDrawList(list);
  ASSERT_EQ(static_cast<int>(list.size()), emitter->count);
  for (const DrawCommand& c : list) {
    // No frame has passed yet, so all particles still sit on the emission point with full alpha.
    EXPECT_NEAR(c.bounds.center().x, 1.0f, 1e-4f);
    EXPECT_NEAR(c.bounds.center().y, -2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(c.color.a, 0.8f);
  }

  runner.StepSeconds(0.2f);
  BuildDrawList(list);
  ASSERT_FALSE(list.empty());
  EXPECT_LT(list[0].color.a, 0.8f * 0.6f) << "half way it is fading";
  EXPECT_GT(list[0].color.a, 0.0f);
  EXPECT_GT((list[0].bounds.center() - Vector2(1.0f, -2.0f)).Length(), 0.05f) << "and spreading out";

  // 0.45 s have now passed in all, beyond the particles' life.
  runner.StepSeconds(0.25f);
  EXPECT_EQ(emitter->aliveCount(), 0);
  BuildDrawList(list);
  EXPECT_TRUE(list.empty());
}

TEST_F(ParticleEmitterTest, ThePoolIsBoundedAndParticlesStayInTheWorld) {
  // The loop emits far more often than the pool has room for; the count must stop at the limit.
  for (int i = 0; i < 100; ++i) emitter->Emit(emitter->count);
  EXPECT_EQ(emitter->aliveCount(), ParticleEmitter::kMaxParticles);
  // Without this, list[0] could be a particle left over from the loop.
  emitter->Clear();
  emitter->EmitAt({0.0f, 0.0f, 0.0f});
  // Moved after emitting and before drawing: a position kept relative to the emitter would now
  // show up at x = 3.
  emitter->transform().SetPosition({3.0f, 3.0f, 0.0f});
  DrawList list;
  BuildDrawList(list);
  ASSERT_FALSE(list.empty());
  EXPECT_NEAR(list[0].bounds.center().x, 0.0f, 1e-4f) << "moving the emitter leaves live particles behind";
}

TEST_F(ParticleEmitterTest, AHiddenEmitterDrawsNothing) {
  // Particles are emitted first, so the empty list comes from hiding the object and not from
  // having nothing to draw.
  emitter->EmitAt({0.0f, 0.0f, 0.0f});
  emitter->gameObject()->SetActive(false);
  DrawList list;
  BuildDrawList(list);
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace velmora::testing
