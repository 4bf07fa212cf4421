# The effects editor's common resource file ("SonTivFxUn.rsrc" in the
# installation's "Rsrc" folder). Its colour icons 10001 to 10030, the
# icons a preset can take, are drawn by tools/mkfxicons at build time and
# compiled with this file. It carries the same resource version as the
# localized editor files.
resource 'Rver' 128 {
    word 1
}
