0
0
10

a
bba
0
0
0
a
 
R
0
