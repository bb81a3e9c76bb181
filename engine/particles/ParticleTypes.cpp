// Registration of the particle types for scene files.
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/particles/UIParticle.h"
#include "engine/particles/UIParticleAttractor.h"
#include "engine/scene/Reflection.h"

// Main, Emission and Shape have their own entries because ParticleSystem lists them as fields
// below, and Burst has one because Emission holds a list of them. Members are given by name, so
// renaming one means changing its entry here too. Running state such as particles_, time_ and
// playing_ is not listed; whether an enabled system starts by itself depends on playOnAwake.
ENG_RECORD(eng::ParticleSystem::Main, duration, loop, startLifetime, startSpeed, startSize, startColor, playOnAwake,
           useUnscaledTime, maxParticles)
ENG_RECORD(eng::ParticleSystem::Burst, time, count)
ENG_RECORD(eng::ParticleSystem::Emission, enabled, rateOverTime, bursts)
ENG_ENUM(eng::ParticleSystem::Shape::Kind, Point, Sphere, Cone, Box)
ENG_RECORD(eng::ParticleSystem::Shape, kind, radius)
ENG_RECORD(eng::ParticleEventCall, target, method)
ENG_ENUM(eng::AttractorEase, Linear, InQuad, OutQuad, InOutQuad)

ENG_COMPONENT_NAMED(eng::ParticleSystem, eng::Behaviour, "ParticleSystem")
ENG_FIELDS(eng::ParticleSystem, main, emission, shape)
ENG_METHODS(eng::ParticleSystem, Emit)
ENG_COMPONENT_NAMED(eng::TrailRenderer, eng::Behaviour, "TrailRenderer")
ENG_FIELDS(eng::TrailRenderer, time, emitting)
ENG_METHODS(eng::TrailRenderer, Clear)
ENG_COMPONENT_NAMED(eng::UIParticle, eng::Behaviour, "UIParticle")
ENG_FIELDS(eng::UIParticle, system, particleAttractedCalls, finishedCalls)
ENG_COMPONENT_NAMED(eng::UIParticleAttractor, eng::Behaviour, "UIParticleAttractor")
ENG_FIELDS(eng::UIParticleAttractor, destination, duration, ease, target)
