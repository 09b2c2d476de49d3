# Programs of the browser build that run under node (the unit tests, dropline-search): the
# machine's files through node (tests write temporary files), memory that grows, the exit
# status passed on, and the module compiled at once (node's fetch would confuse the loader).
function(dropline_node_program target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1)
endfunction()
