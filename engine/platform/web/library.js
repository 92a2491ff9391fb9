// What the page's program takes from JavaScript beyond emscripten's own library.
mergeInto(LibraryManager.library, {
  // SDL's audio hands its audio context here; the page resumes it at the first touch or
  // key, as browsers allow sound only after one.
  $autoResumeAudioContext: function(ctx) {
    if (Module.resumeOnGesture) Module.resumeOnGesture(ctx);
  },
  // Linked from the main loop so that SDL's calls into JavaScript find what they name.
  grumbo_page_deps__deps: ['$dynCall', '$autoResumeAudioContext'],
  grumbo_page_deps: function() {},
});
