// libentrada_producao.so is the folders' static libraries taken whole;
// the exports live in src/host.
