0
0
10

a
b
0
0
0
 
 
R
0
0
0
a
a
R
0
0
0
b
b
R
0
