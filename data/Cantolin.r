# The singer file "Cantolin.rsr" of the singer data folder
# "Cantolin/Data/": its version (at least 800 is needed), its short version
# text and, from tools/mkcantolinicons, the singer's picture (colour icon
# 20000) and the singing note (10044 lit, 10045 dim).
resource 'Rver' 128 {
    word 800
}

resource 'vers' 2 {
    hex "020600000000"
    pstring "2.6.0"
    pstring "Cantolin 2.6.0"
}
