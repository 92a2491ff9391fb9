/*
 * Supplies the target-dependent parts of the device for builds on native SDL. On Android, sharing
 * goes through JNI to the system chooser and touch controls show from the start; elsewhere text
 * goes to SDL's clipboard and they do not. The choice is made when compiling, so each build holds
 * one branch of each function.
 */
#include "engine/platform/DeviceTarget.h"

#include <SDL2/SDL.h>

#ifdef __ANDROID__
#include <jni.h>
#endif

namespace engine {

namespace {

#ifdef __ANDROID__
// The share routine's steps: a plain-text send intent with the subject and the text,
// handed to the current activity through the system's chooser titled "Share Via". Every
// local reference goes with the frame pushed here.
void ShareOnAndroid(const std::string& subject, const std::string& text) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env || env->PushLocalFrame(16) != JNI_OK) return;
    // SDL returns a new local reference, so it is fetched after the frame is pushed and freed with
    // it.
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    jclass intentClass = env->FindClass("android/content/Intent");
    if (activity && intentClass) {
        // Reads a static String field of Intent by name, so the action and extra keys come from
        // the platform's own constants.
        auto constant = [&](const char* name) {
            return env->GetStaticObjectField(
                intentClass, env->GetStaticFieldID(intentClass, name, "Ljava/lang/String;"));
        };
        auto method = [&](const char* name, const char* signature) {
            return env->GetMethodID(intentClass, name, signature);
        };
        const char* const kReturnsIntent1 = "(Ljava/lang/String;)Landroid/content/Intent;";
        const char* const kReturnsIntent2 =
            "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;";
        // In JNI a constructor is a method named <init> that returns void.
        jobject intent = env->NewObject(intentClass, method("<init>", "()V"));
        // The setters return the same intent they change, so their results can be ignored.
        env->CallObjectMethod(intent, method("setAction", kReturnsIntent1),
                              constant("ACTION_SEND"));
        env->CallObjectMethod(intent, method("setType", kReturnsIntent1),
                              env->NewStringUTF("text/plain"));
        env->CallObjectMethod(intent, method("putExtra", kReturnsIntent2),
                              constant("EXTRA_SUBJECT"), env->NewStringUTF(subject.c_str()));
        env->CallObjectMethod(intent, method("putExtra", kReturnsIntent2), constant("EXTRA_TEXT"),
                              env->NewStringUTF(text.c_str()));
        jmethodID createChooser = env->GetStaticMethodID(
            intentClass, "createChooser",
            "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
        jobject chooser = env->CallStaticObjectMethod(intentClass, createChooser, intent,
                                                      env->NewStringUTF("Share Via"));
        // startActivity is an instance method, so it is looked up on the activity's own class
        // rather than on Intent.
        jmethodID startActivity = env->GetMethodID(env->GetObjectClass(activity), "startActivity",
                                                   "(Landroid/content/Intent;)V");
        env->CallVoidMethod(activity, startActivity, chooser);
    }
    // A Java exception left pending would be thrown once control returns to Java.
    if (env->ExceptionCheck()) env->ExceptionClear();  // fire-and-forget
    // Null means that no reference is carried out of the frame.
    env->PopLocalFrame(nullptr);
}
#endif

}  // namespace

bool TouchScreenFromStart() {
#ifdef __ANDROID__
    // Android's back button reaches the game as a key instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    return true;
#else
    return false;
#endif
}

bool ShareOnTarget(const std::string& subject, const std::string& text) {
#ifdef __ANDROID__
    // False whatever became of the intent, since nothing went to the clipboard.
    ShareOnAndroid(subject, text);
    return false;
#else
    SDL_SetClipboardText((subject + " \u2014 " + text).c_str());
    return true;
#endif
}

}  // namespace engine
