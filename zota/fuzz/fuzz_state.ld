/* ZOTA's globals, gathered between two symbols (see engine_state.h). */
SECTIONS
{
  zota.state : {
    zota_state_start = .;
    *(zota.state.data)
    *(zota.state.bss)
    zota_state_end = .;
  }
}
INSERT AFTER .data;
