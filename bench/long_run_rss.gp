# The resident size of the long run, every 1,000 ticks; gnuplot -e "data='...'; out='...'".
set terminal pngcairo size 800,450 font "sans,10"
set output out
set title "apology-generator form: resident memory over the long run"
set xlabel "ticks"
set ylabel "RSS (MiB)"
set format x "%.0s%c"
set grid
set key off
set xrange [0:*]
set yrange [0:*]
plot data using 1:($2 / 1024) with linespoints pointtype 7 pointsize 0.4 linewidth 1.5
