// SDL's audio for the browser calls these from its inline JavaScript, where the linker cannot
// see the use: this entry pulls them in (see cmake/Web.cmake).
mergeInto(LibraryManager.library, {
  gravemaw_sdl_audio_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  gravemaw_sdl_audio_helpers: function () {},
});
