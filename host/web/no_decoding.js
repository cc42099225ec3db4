// The game decodes its own pictures and sounds (SDL_image, SDL_mixer): the browser is not to
// decode every preloaded one at start (each PNG into a canvas, each sound into an <audio>
// that may wait ten seconds for a device).
Module['noImageDecoding'] = true;
Module['noAudioDecoding'] = true;
