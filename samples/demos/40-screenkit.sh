# The screen kit without a terminal: ZIVO's status line and a bd_std form
# with two text fields, driven by keys given on the command line; the screen
# is printed as it stood before the last key (F3, accept).
"$BIN/screenkit_demo" --keys ';{Down}n{F3}' </dev/null
