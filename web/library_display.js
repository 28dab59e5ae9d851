// The canvas's pixels per CSS pixel, which SDL sizes the canvas by: the device's, at most 2. A phone at
// a device scale of 2.6 or 3 would have the game draw 2.5 to 3 million pixels a frame, more than the
// eye tells apart at arm's length and what most of a phone's frame then goes to; at 2 the picture stays
// sharp and the frame draws 40 % fewer pixels. A desktop screen (1, 1.25, 1.5, 2) is not changed.
// Linked into the game's page (--js-library); replaces emscripten's own function of that name.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2);
  },
});
