# The built-in picture file "RadeRedo", placed in "Rsrc/": the pictures a
# new graphic object can start from (chosen in its properties dialog by
# id), each with a 'Tpic' of the same id holding its natural width and
# height, big-endian.

resource 'PICT' 128 "Disc" {
    hex "00420000000000400040001102ff0c00fffe0000004800000048000000000000"
    hex "0040004000000000001e0001000a0000000000400040005100040004003c003c"
    hex "00ff"
}

resource 'Tpic' 128 "Disc" {
    word 64  word 64
}

resource 'PICT' 129 "Frame" {
    hex "00480000000000300060001102ff0c00fffe0000004800000048000000000000"
    hex "0030006000000000001e0001000a000000000030006000070003000300300002"
    hex "0002002e005e00ff"
}

resource 'Tpic' 129 "Frame" {
    word 96  word 48
}

resource 'PICT' 130 "Arrow" {
    hex "00600000000000200040001102ff0c00fffe0000004800000048000000000000"
    hex "0020004000000000001e0001000a00000000002000400071002600040002001c"
    hex "003e000c0002000c0028000400280010003e001c0028001400280014000200ff"
}

resource 'Tpic' 130 "Arrow" {
    word 64  word 32
}
