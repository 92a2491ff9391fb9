/*
 * Lets scene data set a sound's name, clip, volume and loop flag.
 */
#include "services/Sound.h"

#include "engine/core/Registry.h"

GRUMBO_COMPONENT(Sound);

void Sound::Fields(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("loop", loop);
}
