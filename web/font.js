// The game's font is a page file of its own (unifont.otf, cut down to the game's glyphs): the
// page's notices use it before the game runs, and the game gets the same download at /fonts.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('font');
  fetch('unifont.otf').then(function (response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then(function (bytes) {
    FS.mkdirTree('/fonts');
    FS.writeFile('/fonts/unifont.otf', new Uint8Array(bytes));
  }, function (error) {
    // The game then says it has no font.
    console.error('buddy: cannot fetch the font unifont.otf: ' + error);
  }).then(function () { removeRunDependency('font'); });
});
